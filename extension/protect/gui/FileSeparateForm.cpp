/*
 * A modal window that picks the piece size and the base name for a split. The radio buttons set
 * SplitUnit and refresh the disk count. The next button opens a save dialog preset in the source's
 * folder with the offered name, cuts the chosen path to a base, and hands that base to the
 * runSplit callback. The cancel button, an empty choice or a name without "." close the window as
 * Rejected; after runSplit is called, the window is not closed here.
 */
#include "extension/protect/gui/FileSeparateForm.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/core/FileFacts.h"
#include "extension/protect/core/SplitPlan.h"
#include "extension/protect/core/SplitTexts.h"
#include "platform/Platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zuno
{

namespace
{

QLabel *namedLabel(const QString &text, const char *name, QWidget *parent)
{
    // Each label gets an object name so it can be found by name, like the buttons below.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

FileSeparateForm::FileSeparateForm(ExpandForm &palette, const QString &sourcePath, int64_t sourceSize,
                                   std::function<void(const QString &)> runSplit)
    : QDialog(&palette), SplitUnit(SplitPlan::StartUnit), m_palette(palette), m_sourcePath(sourcePath),
      m_sourceSize(sourceSize), m_runSplit(std::move(runSplit))
{
    setObjectName(QStringLiteral("FileSeparateForm"));
    setWindowTitle(Caption);
    setModal(true);
    const double tx = palette.platform().twipsPerPixelX();
    const double ty = palette.platform().twipsPerPixelY();
    // The size is given in twips, so dividing by twips per pixel gives pixels.
    setMinimumSize(static_cast<int>(WidthTwips / tx), static_cast<int>(HeightTwips / ty));

    Label4 = namedLabel(QStringLiteral("ファイルを"), "Label4", this);
    obj12MB = new QRadioButton(QStringLiteral("1.2MB"), this);
    obj12MB->setObjectName(QStringLiteral("obj12MB"));
    obj14MB = new QRadioButton(QStringLiteral("1.4Mb"), this);
    obj14MB->setObjectName(QStringLiteral("obj14MB"));
    Label5 = namedLabel(QStringLiteral("づつに分割する．"), "Label5", this);
    Label3 = namedLabel(QStringLiteral("この場合，フロッピーなら"), "Label3", this);
    // Before a choice it tells the count for the piece size the window starts with.
    MaISu = namedLabel(SplitPlan::diskCountText(sourceSize, SplitUnit), "MaISu", this);
    Label7 = namedLabel(QStringLiteral("枚必要です．"), "Label7", this);
    Label1 = namedLabel(QStringLiteral("分割ファイル名"), "Label1", this);
    // The label's text is read back when the next button is pressed, to build the offered save
    // name.
    SepatateFileNameBox = namedLabel(FileFacts::fileNameOf(sourcePath), "SepatateFileNameBox", this);
    Label2 = namedLabel(QStringLiteral("分割ファイルサイズ"), "Label2", this);
    SeparateFileSize = namedLabel(QString::number(sourceSize), "SeparateFileSize", this);
    SeparateNextStep = new QPushButton(QStringLiteral("次に進む＞"), this);
    SeparateNextStep->setObjectName(QStringLiteral("SeparateNextStep"));
    SeparateNextStep->setDefault(true);
    SeparateCancel = new QPushButton(QStringLiteral("中　　止"), this);
    SeparateCancel->setObjectName(QStringLiteral("SeparateCancel"));

    auto *sentence = new QHBoxLayout;
    // The casts give the initializer list one element type, since QLabel and QRadioButton pointers
    // differ.
    for (QWidget *part : {static_cast<QWidget *>(Label4), static_cast<QWidget *>(obj12MB),
                          static_cast<QWidget *>(obj14MB), static_cast<QWidget *>(Label5)})
        sentence->addWidget(part);
    sentence->addStretch();
    auto *disks = new QHBoxLayout;
    for (QWidget *part : {Label3, MaISu, Label7})
        disks->addWidget(part);
    disks->addStretch();
    auto *facts = new QGridLayout;
    facts->addWidget(Label1, 0, 0);
    facts->addWidget(SepatateFileNameBox, 0, 1);
    facts->addWidget(Label2, 1, 0);
    facts->addWidget(SeparateFileSize, 1, 1);
    facts->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SeparateNextStep);
    buttons->addWidget(SeparateCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addLayout(sentence);
    layout->addLayout(disks);
    layout->addLayout(buttons);

    connect(obj12MB, &QRadioButton::clicked, this, &FileSeparateForm::obj12MB_Click);
    connect(obj14MB, &QRadioButton::clicked, this, &FileSeparateForm::obj14MB_Click);
    connect(SeparateNextStep, &QPushButton::clicked, this, &FileSeparateForm::SeparateNextStep_Click);
    connect(SeparateCancel, &QPushButton::clicked, this, &FileSeparateForm::SeparateCancel_Click);
}

void FileSeparateForm::chooseUnit(int32_t unit)
{
    SplitUnit = unit;
    // For 2,300,000 bytes the count is 2 at the start size of 1,200,000, 3 after "1.2MB"
    // (1,100,000) and 2 after "1.4Mb" (1,300,000).
    MaISu->setText(SplitPlan::diskCountText(m_sourceSize, SplitUnit));
}

void FileSeparateForm::obj12MB_Click()
{
    chooseUnit(SplitPlan::Unit12MB);
}

void FileSeparateForm::obj14MB_Click()
{
    chooseUnit(SplitPlan::Unit14MB);
}

void FileSeparateForm::SeparateNextStep_Click()
{
    const QString offered = SplitPlan::offeredFileName(SepatateFileNameBox->text());
    const QString folder = FileFacts::folderOf(m_sourcePath);
    // When the source path has no "/", the dialog is preset with the offered name alone.
    const QString chosen = m_palette.platform().saveFileDialog(
        SplitTexts::DialogTitle, folder.isEmpty() ? offered : folder + QLatin1Char('/') + offered, QString());
    if (chosen.isEmpty()) {
        unloadWindow();
        return;
    }
    // A chosen name without "." names no base: the window ends as after a cancel.
    const std::optional<QString> base = SplitPlan::baseOf(chosen);
    if (!base) {
        unloadWindow();
        return;
    }
    // The window stays open here; only the callback receives the base.
    m_runSplit(*base);
}

void FileSeparateForm::SeparateCancel_Click()
{
    unloadWindow();
}

void FileSeparateForm::unloadWindow()
{
    // Ends the modal run with Rejected, the same result a cancel gives.
    done(QDialog::Rejected);
}

} // namespace zuno
