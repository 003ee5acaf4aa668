/*
 * Builds the overwrite confirmation and records the user's choice. The caller fills the six value
 * labels through showFiles, runs ask, and then reads OverwriteAnswer and CopyCancelled. All three
 * buttons go through answer, which stores a code and hides the window. of finds the existing form
 * by its object name among the main window's children, so one form, with its texts and answers, is
 * reused for every copy.
 */
#include "extension/tools/gui/CpMvMsgForm.h"

#include "platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zuno
{

namespace
{

// A sunken label at least 360 pixels wide whose text the mouse can select, so long paths can be
// read and copied out of the value column.
QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(360);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// One block: its heading and the three rows of name, date and size.
void addBlock(QGridLayout *grid, int row, QLabel *heading, QLabel *const titles[3], QLabel *const values[3])
{
    // The heading spans both columns. Titles go in column 0 and values in column 1 of the three
    // rows below it, so a block placed at row r fills rows r to r+3.
    grid->addWidget(heading, row, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(titles[i], row + 1 + i, 0);
        grid->addWidget(values[i], row + 1 + i, 1);
    }
}

} // namespace

CpMvMsgForm::CpMvMsgForm(QWidget *parent) : QDialog(parent)
{
    // of looks the form up by this name; with a different name, of would make a new form on every
    // call.
    setObjectName(QStringLiteral("CpMvMsgForm"));
    setWindowTitle(Caption);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("コピー元"), this);
    Label2 = new QLabel(QStringLiteral("ファイル名"), this);
    Label3 = new QLabel(QStringLiteral("日　付"), this);
    Label4 = new QLabel(QStringLiteral("サイズ"), this);
    objBaseFileName = valueLabel(this);
    objBaseFileDate = valueLabel(this);
    objBaseFileSize = valueLabel(this);
    Label5 = new QLabel(QStringLiteral("コピー先"), this);
    Label6 = new QLabel(QStringLiteral("ファイル名"), this);
    Label7 = new QLabel(QStringLiteral("日　付"), this);
    Label9 = new QLabel(QStringLiteral("サイズ"), this);
    objDestFileName = valueLabel(this);
    objDestFileDate = valueLabel(this);
    objDestFileSize = valueLabel(this);
    Label8 = new QLabel(QStringLiteral("こちらにコピーします"), this);
    Label10 = new QLabel(QStringLiteral("選択されたファイルの処理法："), this);
    objOverWrite = new QPushButton(QStringLiteral("上書きする"), this);
    objNotOverWirte = new QPushButton(QStringLiteral("上書きしない"), this);
    objCancel = new QPushButton(QStringLiteral("コピー処理を 全て中止"), this);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // Enter presses the overwrite button.
    objOverWrite->setDefault(true);

    auto *grid = new QGridLayout;
    QLabel *const baseTitles[3] = {Label2, Label3, Label4};
    QLabel *const baseValues[3] = {objBaseFileName, objBaseFileDate, objBaseFileSize};
    QLabel *const destTitles[3] = {Label6, Label7, Label9};
    QLabel *const destValues[3] = {objDestFileName, objDestFileDate, objDestFileSize};
    // The source block takes rows 0–3, Label8 takes row 4 under the value column, and the
    // destination block takes rows 5–8.
    addBlock(grid, 0, Label1, baseTitles, baseValues);
    grid->addWidget(Label8, 4, 1, Qt::AlignHCenter);
    addBlock(grid, 5, Label5, destTitles, destValues);

    auto *top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label10);
    buttons->addStretch();
    buttons->addWidget(objOverWrite);
    buttons->addWidget(objNotOverWirte);
    buttons->addWidget(objCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Every button goes through answer, so any of them ends the modal show with its code already
    // stored.
    connect(objOverWrite, &QPushButton::clicked, this, &CpMvMsgForm::objOverWrite_Click);
    connect(objNotOverWirte, &QPushButton::clicked, this, &CpMvMsgForm::objNotOverWirte_Click);
    connect(objCancel, &QPushButton::clicked, this, &CpMvMsgForm::objCancel_Click);
}

CpMvMsgForm &CpMvMsgForm::of(QWidget &mainWindow)
{
    // Only direct children of the main window are searched, so a form parented anywhere else is
    // not found.
    auto *form = mainWindow.findChild<CpMvMsgForm *>(QStringLiteral("CpMvMsgForm"), Qt::FindDirectChildrenOnly);
    if (!form) {
        form = new CpMvMsgForm(&mainWindow);
        // A child that is a window of its own, not a widget inside the palette.
        form->setWindowFlags(Qt::Dialog);
    }
    return *form;
}

void CpMvMsgForm::showFiles(const CopyFileFacts &base, const CopyFileFacts &dest)
{
    // The texts are shown as given; the date and size strings arrive already formatted in
    // CopyFileFacts.
    objBaseFileName->setText(base.path);
    objBaseFileDate->setText(base.dateText);
    objBaseFileSize->setText(base.sizeText);
    objDestFileName->setText(dest.path);
    objDestFileDate->setText(dest.dateText);
    objDestFileSize->setText(dest.sizeText);
}

qint16 CpMvMsgForm::ask(Platform &platform)
{
    // The result comes from the OverwriteAnswer field, not from the dialog's own result code.
    platform.execDialog(*this);
    return OverwriteAnswer;
}

void CpMvMsgForm::objOverWrite_Click()
{
    answer(Overwrite);
}

void CpMvMsgForm::objNotOverWirte_Click()
{
    answer(DoNotOverwrite);
}

void CpMvMsgForm::objCancel_Click()
{
    // The flag is set before answer hides the window, so it is already true when ask returns.
    CopyCancelled = true;
    answer(StopAll);
}

void CpMvMsgForm::answer(qint16 value)
{
    // The code is stored before hiding, because hiding ends the caller's wait and the caller reads
    // this field next.
    OverwriteAnswer = value;
    // Hidden, not closed: the texts stay until the caller fills them again.
    hide();
}

} // namespace zuno
