/*
 * A modal dialog that lists the given paths, one row each, filled once when it is built.
 */
#include "extension/tools/gui/DragInfoListForm.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace zuno
{

DragInfoListForm::DragInfoListForm(const QStringList &items, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Caption);
    setModal(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    resize(480, 214);
    // Filled in the constructor, so the list is complete before the caller shows the dialog; the
    // rows hold their own copies of the strings.
    Form_Load(items);
}

void DragInfoListForm::Form_Load(const QStringList &items)
{
    List1->addItems(items);
}

} // namespace zuno
