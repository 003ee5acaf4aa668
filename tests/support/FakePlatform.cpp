#include "support/FakePlatform.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

namespace zuno
{

int FakePlatform::execDialog(QDialog &dialog)
{
    dialogTitles.push_back(dialog.windowTitle());
    if (dialogAnswers.empty()) {
        dialog.reject();
        return QDialog::Rejected;
    }
    dialog.show(); // shown, as a person would see it, so that its widgets are laid out
    const int result = FakeDesktop::execDialog(dialog);
    dialog.hide();
    return result;
}

QAction *FakePlatform::popupMenu(QMenu &menu, const QPoint &globalPos)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts.append(action->text());
    menuTexts.push_back(texts);
    return FakeDesktop::popupMenu(menu, globalPos);
}

} // namespace zuno
