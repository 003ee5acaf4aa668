/*
 * Each override records its arguments in the public vectors and, where a person would answer, pops
 * the front of the matching script deque. When that deque is empty it falls back to a fixed
 * default answer. Tests fill the deques, drive a window, then read the vectors. startProgram alone
 * still starts a real process through QtPlatform.
 */
#include "platform/FakePlatform.h"

#include <QAction>
#include <QDialog>
#include <QDrag>
#include <QMenu>

namespace zuno
{

FakePlatform::FakePlatform() : QtPlatform(QStringLiteral("test")) {}

MsgAnswer FakePlatform::messageBox(const QString &text, MsgStyle style, const QString &title)
{
    messages.push_back({text, style, title});
    if (!messageAnswers.empty()) {
        const MsgAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // The fallback is the first button: for YesNo | Question (36) the button bits are 36 & 7 = 4,
    // so the answer is Yes; Ok and OkCancel both answer Ok.
    return buttonsOf(style) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::optional<QString> FakePlatform::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    inputPrompts.push_back(prompt);
    inputTitles.push_back(title);
    inputDefaults.push_back(defaultText);
    if (inputAnswers.empty())
        return std::nullopt;
    // A scripted std::nullopt is returned as is, so a test can cancel a particular box in the
    // sequence.
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QString FakePlatform::saveFileDialog(const QString &title, const QString &initialPath, const QString &)
{
    saveDialogTitles.push_back(title);
    saveDialogInitialPaths.push_back(initialPath);
    if (saveDialogAnswers.empty())
        return QString();
    QString answer = saveDialogAnswers.front();
    saveDialogAnswers.pop_front();
    return answer;
}

int FakePlatform::execDialog(QDialog &dialog)
{
    dialogTitles.push_back(dialog.windowTitle());
    if (dialogAnswers.empty()) {
        // reject() sets the dialog's result and runs its own rejection handling, as closing it
        // from the title bar would.
        dialog.reject();
        return QDialog::Rejected;
    }
    DialogAnswer answer = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    dialog.show(); // shown, as a person would see it, so that its widgets are laid out
    // The script's return value becomes the result, whatever the dialog's own result() holds.
    const int result = answer(dialog);
    dialog.hide();
    return result;
}

QAction *FakePlatform::popupMenu(QMenu &menu, const QPoint &)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts.append(action->text());
    menuTexts.push_back(texts);
    if (menuAnswers.empty())
        return nullptr;
    MenuAnswer answer = std::move(menuAnswers.front());
    menuAnswers.pop_front();
    QAction *chosen = answer(menu);
    // Triggering runs the slots connected to the action before popupMenu returns, as a real menu
    // choice would.
    if (chosen)
        chosen->trigger();
    return chosen;
}

Qt::DropAction FakePlatform::runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred)
{
    // The QDrag owns its QMimeData, so the record keeps its own copy of every format's bytes.
    auto copy = std::make_unique<QMimeData>();
    if (const QMimeData *data = drag.mimeData()) {
        for (const QString &format : data->formats())
            copy->setData(format, data->data(format));
    }
    drags.push_back({std::move(copy), supported, preferred});
    return dragResult;
}

void FakePlatform::playSound(const QString &wavPath)
{
    sounds.push_back(wavPath);
}

bool FakePlatform::startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    // The record also stores whether the start succeeded, because the process really is started.
    const bool started = QtPlatform::startProgram(program, arguments, workingDirectory);
    starts.push_back({program, arguments, workingDirectory, started});
    return started;
}

bool FakePlatform::openWithDesktop(const QString &pathOrUrl)
{
    desktopOpens.push_back(pathOrUrl);
    return desktopOpenSucceeds;
}

bool FakePlatform::acquireSingleInstance(const QString &)
{
    return !otherInstanceRunning;
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts.append(m.text);
    return texts;
}

} // namespace zuno
