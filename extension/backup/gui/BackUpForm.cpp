/*
 * Shows one of three saved backup sets, a destination and a list of sources, and runs a backup or
 * restore over them. appendEntry and removeEntry keep m_entries and the list widget's rows in
 * step, so one index names the same entry in both; the restore reads its selection from the widget
 * by that index. Sets are loaded from and saved to BACKUPn.ZBD in the palette's data folder, drops
 * fill the list and the destination, and runLocked builds a BackupRunWindows and a BackupRunner
 * for each run and disables the form while it lasts.
 */
#include "extension/backup/gui/BackUpForm.h"

#include "extension/backup/core/BackupRunner.h"
#include "extension/backup/core/FileCopy.h"
#include "extension/backup/gui/BackupRunWindows.h"
#include "extension/backup/gui/FileDropFilter.h"
#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/gui/CpMvMsgForm.h"

#include "common/ValueText.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace zuno
{

QString BackUpForm::setIndicator(int setNumber)
{
    // U+FF10 is the fullwidth digit zero, so set 2 shows a fullwidth "２".
    return QStringLiteral("ファイル") + QChar(0xFF10 + setNumber);
}

QString BackUpForm::saveQuestion(int setNumber)
{
    return QStringLiteral("ファイル") + QString::number(setNumber) + QStringLiteral("を保存しますか？");
}

BackUpForm::BackUpForm(ExpandForm &palette) : QWidget(&palette, Qt::Window), m_palette(palette)
{
    setObjectName(QStringLiteral("BackUpForm"));
    // The form is deleted once a close is accepted, so closeEvent is the last point where it can
    // refuse.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    createControls();
    connectControls();
}

BackUpForm::~BackUpForm() = default;

void BackUpForm::createControls()
{
    const double tx = m_palette.platform().twipsPerPixelX();
    const double ty = m_palette.platform().twipsPerPixelY();
    const auto place = [tx, ty](QWidget *widget, int left, int top, int width, int height) {
        // Sizes are given in twips and divided by twips per pixel: at 15 twips per pixel, 2295
        // twips are 153 pixels. Each widget is placed within its own parent, so Text1's 120, 240
        // is inside Frame2.
        widget->setGeometry(static_cast<int>(roundHalfEven(left / tx)), static_cast<int>(roundHalfEven(top / ty)),
                            static_cast<int>(roundHalfEven(width / tx)), static_cast<int>(roundHalfEven(height / ty)));
    };
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    setFixedSize(static_cast<int>(roundHalfEven(WidthTwips / tx)), static_cast<int>(roundHalfEven(HeightTwips / ty)));

    // From top to bottom: the set indicator, the destination, the sources, the buttons.
    Label1 = named(new QLabel(QStringLiteral("選択されているファイル"), this), "Label1");
    place(Label1, 120, 30, 2295, 255);
    Label2 = named(new QLabel(this), "Label2");
    place(Label2, 2460, 30, 1695, 255);

    Frame2 = named(new QGroupBox(QStringLiteral("保存先"), this), "Frame2");
    place(Frame2, 60, 330, 5565, 615);
    Frame2->setAcceptDrops(true);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    place(Text1, 120, 240, 5325, 315);
    Text1->setAcceptDrops(true);

    Frame1 = named(new QGroupBox(QStringLiteral("ｺﾋﾟｰ元"), this), "Frame1");
    place(Frame1, 60, 1050, 5565, 2415);
    BackUpListview1 = named(new QListWidget(Frame1), "BackUpListview1");
    place(BackUpListview1, 150, 240, 5265, 1680);
    BackUpListview1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BackUpListview1->setAcceptDrops(true);
    Command7 = named(new QPushButton(QStringLiteral("全て削除"), Frame1), "Command7");
    place(Command7, 150, 1950, 1215, 375);
    Command1 = named(new QPushButton(QStringLiteral("選択削除"), this), "Command1");
    place(Command1, 1500, 3000, 1215, 375);

    Picture1 = named(new QWidget(this), "Picture1");
    place(Picture1, 75, 3600, 5535, 1575);
    Picture1->setAutoFillBackground(true);
    Command8 = named(new QPushButton(QStringLiteral("条   件   登   録"), Picture1), "Command8");
    place(Command8, 90, 480, 5355, 375);
    Command5 = named(new QPushButton(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟの開始"), Picture1), "Command5");
    place(Command5, 90, 960, 1695, 495);
    Fukugen = named(new QPushButton(QStringLiteral("復元の開始"), Picture1), "Fukugen");
    place(Fukugen, 1920, 960, 1695, 495);
    Command6 = named(new QPushButton(QStringLiteral("終了"), Picture1), "Command6");
    place(Command6, 3750, 960, 1695, 495);

    // The set buttons lie over the picture box's upper strip, 1, 2, 3 from left to right.
    Command2 = named(new QPushButton(QStringLiteral("ﾌｧｲﾙ　1"), this), "Command2");
    place(Command2, 165, 3720, 1455, 255);
    Command4 = named(new QPushButton(QStringLiteral("ﾌｧｲﾙ　2"), this), "Command4");
    place(Command4, 1695, 3720, 1455, 255);
    Command3 = named(new QPushButton(QStringLiteral("ﾌｧｲﾙ　3"), this), "Command3");
    place(Command3, 3225, 3720, 1455, 255);
}

void BackUpForm::connectControls()
{
    connect(Command2, &QPushButton::clicked, this, &BackUpForm::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &BackUpForm::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &BackUpForm::Command3_Click);
    connect(Command8, &QPushButton::clicked, this, &BackUpForm::Command8_Click);
    connect(Command1, &QPushButton::clicked, this, &BackUpForm::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &BackUpForm::Command7_Click);
    connect(Command6, &QPushButton::clicked, this, &BackUpForm::Command6_Click);
    connect(Command5, &QPushButton::clicked, this, &BackUpForm::Command5_Click);
    connect(Fukugen, &QPushButton::clicked, this, &BackUpForm::Fukugen_Click);
    // The list only takes drops; Frame2 and Text1 also play the drag sound when a drag comes over
    // them.
    new FileDropFilter(BackUpListview1->viewport(), {},
                       [this](const QMimeData *data) { BackUpListview1_OLEDragDrop(data); });
    new FileDropFilter(
        Frame2, [this] { Frame2_OLEDragOver(0); }, [this](const QMimeData *data) { Frame2_OLEDragDrop(data); });
    new FileDropFilter(
        Text1, [this] { Text1_OLEDragOver(0); }, [this](const QMimeData *data) { Text1_OLEDragDrop(data); });
}

void BackUpForm::Form_Load()
{
    m_palette.stopIdleTimer();
    CpMvMsgForm &confirm = CpMvMsgForm::of(m_palette);
    // The shared confirmation form's answers are reset, so a cancel or an answer left by another
    // window does not carry into this one.
    confirm.CopyCancelled = false;
    confirm.OverwriteAnswer = CpMvMsgForm::StopAll;
    ConfirmOverwrite = true;
    SetNumber = 1;
    Label2->setText(setIndicator(1));
    // The list is still empty here, so loading set 1 fills it without clearing.
    LoadBackupSet();
    // On top of other windows, at its place around the screen centre.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const double tx = m_palette.platform().twipsPerPixelX();
    const double ty = m_palette.platform().twipsPerPixelY();
    // ScreenCenterX and ScreenCenterY are in twips; half the window's size is taken off before
    // converting to pixels.
    move(static_cast<int>(roundHalfEven((m_palette.ScreenCenterX - WidthTwips / 2) / tx)),
         static_cast<int>(roundHalfEven((m_palette.ScreenCenterY - HeightTwips / 2) / ty)));
}

void BackUpForm::Form_Unload()
{
    m_palette.rearmIdleTimer();
}

void BackUpForm::closeEvent(QCloseEvent *event)
{
    // A run in progress finishes first; its window comes back when it ends.
    if (m_running) {
        // Ignoring the close keeps the form, and the runner it holds in runLocked, alive until the
        // run returns.
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

QString BackUpForm::setFilePath() const
{
    return m_palette.dataFile(BackupSetFile::fileName(SetNumber));
}

// --- Sets ---------------------------------------------------------------------------------------

void BackUpForm::LoadBackupSet()
{
    BackupSet set;
    const BackupSetFile::LoadResult result = BackupSetFile::load(setFilePath(), set);
    if (result == BackupSetFile::LoadResult::OpenFailed) {
        // A set file that cannot be opened leaves the form as it is, with only a beep.
        m_palette.platform().beep();
        return;
    }
    Text1->setText(set.destination);
    for (const BackupEntry &entry : set.entries)
        appendEntry(entry);
    // A damaged file still shows what was read before the fault, then says the file is damaged.
    if (result == BackupSetFile::LoadResult::Damaged)
        m_palette.platform().messageBox(BackupSetFile::ReadFailedMessage, MsgStyle::Critical);
}

void BackUpForm::SaveBackupSet()
{
    if (m_palette.platform().messageBox(saveQuestion(SetNumber), MsgStyle::YesNo) != MsgAnswer::Yes)
        return;
    // The destination is saved as typed, with the list's entries in their order.
    switch (BackupSetFile::save(setFilePath(), BackupSet{Text1->text(), m_entries})) {
    case BackupSetFile::SaveResult::Saved:
        break;
    case BackupSetFile::SaveResult::OpenFailed:
        m_palette.platform().beep();
        break;
    case BackupSetFile::SaveResult::WriteFailed:
        m_palette.platform().messageBox(BackupSetFile::WriteFailedMessage, MsgStyle::Critical);
        break;
    }
}

void BackUpForm::showSet(int setNumber)
{
    // Choosing the shown set again only refreshes the label; nothing is reloaded, so unsaved
    // changes stay.
    if (SetNumber != setNumber) {
        SetNumber = setNumber;
        // Cleared first because load appends; each removal takes the row from both m_entries and
        // the widget.
        while (!m_entries.isEmpty())
            removeEntry(static_cast<int>(m_entries.size()) - 1);
        Text1->clear();
        LoadBackupSet();
    }
    Label2->setText(setIndicator(setNumber));
}

void BackUpForm::Command2_Click()
{
    showSet(1);
}

void BackUpForm::Command4_Click()
{
    showSet(2);
}

void BackUpForm::Command3_Click()
{
    showSet(3);
}

void BackUpForm::Command8_Click()
{
    minimise();
    SaveBackupSet();
    restore();
}

// --- The list -----------------------------------------------------------------------------------

void BackUpForm::appendEntry(const BackupEntry &entry)
{
    m_entries.append(entry);
    BackUpListview1->addItem(entry.path);
}

void BackUpForm::removeEntry(int index)
{
    m_entries.removeAt(index);
    delete BackUpListview1->takeItem(index);
}

void BackUpForm::Command1_Click()
{
    // From the last to the first, so that the indexes of those still to go stay valid.
    for (int i = static_cast<int>(m_entries.size()) - 1; i >= 0; --i) {
        if (BackUpListview1->item(i)->isSelected())
            removeEntry(i);
    }
}

void BackUpForm::Command7_Click()
{
    // Empties the destination as well as the list.
    Text1->clear();
    while (!m_entries.isEmpty())
        removeEntry(static_cast<int>(m_entries.size()) - 1);
}

void BackUpForm::Command6_Click()
{
    close();
}

// --- Runs -------------------------------------------------------------------------------------

void BackUpForm::runLocked(const std::function<void(BackupRunner &)> &run)
{
    // Runs let events through, so a button can be clicked again mid-run; the flag keeps a second
    // run from starting inside the first.
    if (m_running)
        return;
    m_running = true;
    setEnabled(false);
    {
        // The run windows and the runner live only in this block, so both are gone before the form
        // is enabled again.
        BackupRunWindows windows(*this);
        BackupRunner runner(windows, windows.flags());
        run(runner);
    }
    setEnabled(true);
    m_running = false;
}

void BackUpForm::Command5_Click()
{
    runLocked([this](BackupRunner &runner) { runner.backupRun(Text1->text(), m_entries); });
}

void BackUpForm::Fukugen_Click()
{
    runLocked([this](BackupRunner &runner) {
        runner.restoreRun(Text1->text(), m_entries,
                          [this](qsizetype i) { return BackUpListview1->item(static_cast<int>(i))->isSelected(); });
    });
}

// --- Drops --------------------------------------------------------------------------------------

static bool storable(const QString &path)
{
    // Each path is stored as one line of the set file, so a path holding CR or LF is refused.
    return !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r'));
}

void BackUpForm::BackUpListview1_OLEDragDrop(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    for (const QUrl &url : urls) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        const std::optional<int> attrs = path.isEmpty() ? std::nullopt : FileCopy::attributes(path);
        // A non-local or unreadable item stops the whole drop; items added before it stay in the
        // list.
        if (!attrs) {
            messageMinimised(DropFailedMessage, MsgStyle::Ok);
            return;
        }
        if (!storable(path)) {
            messageMinimised(path + QLatin1Char('\r') + UnstorablePathMessage, MsgStyle::Critical);
            // An unstorable path is reported and skipped, and the rest of the drop goes on.
            continue;
        }
        appendEntry({path, BackupKind::of(path, FileCopy::isFolder(attrs))});
    }
}

void BackUpForm::destinationDrop(const QMimeData *data)
{
    // Only the first item counts; one that cannot be read leaves the destination as it was.
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QString path = urls.first().toLocalFile();
    const std::optional<int> attrs = FileCopy::attributes(path);
    if (!attrs)
        return;
    if (!FileCopy::isFolder(attrs)) {
        messageMinimised(NotAFolderMessage, MsgStyle::Critical);
        return;
    }
    if (!storable(path)) {
        messageMinimised(path + QLatin1Char('\r') + UnstorablePathMessage, MsgStyle::Critical);
        return;
    }
    Text1->setText(path);
}

void BackUpForm::Frame2_OLEDragDrop(const QMimeData *data)
{
    destinationDrop(data);
}

void BackUpForm::Text1_OLEDragDrop(const QMimeData *data)
{
    destinationDrop(data);
}

void BackUpForm::playDragSound(int state)
{
    // Only state 0 plays the sound; both filters pass 0 when a drag comes over.
    if (state == 0)
        m_palette.SoundPlay(m_palette.programFile(DragSound));
}

void BackUpForm::Frame2_OLEDragOver(int state)
{
    playDragSound(state);
}

void BackUpForm::Text1_OLEDragOver(int state)
{
    playDragSound(state);
}

// --- Around messages ----------------------------------------------------------------------------

void BackUpForm::minimise()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void BackUpForm::restore()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

MsgAnswer BackUpForm::messageMinimised(const QString &text, MsgStyle style)
{
    minimise();
    // The form is minimised while the box is shown and restored after it, whatever the answer.
    const MsgAnswer answer = m_palette.platform().messageBox(text, style);
    restore();
    return answer;
}

} // namespace zuno
