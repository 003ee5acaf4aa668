// Dropping files on sepalate: the split window, the real library writing the pieces with its disk
// prompts answered through the desktop's boxes, the restore program and the information file, and
// the real MENDO.OBJ rejoining the set in its terminal mode.
#include "ProtectFixture.h"

#include "ChildProcess.h"

#include "extension/protect/core/SplitSetFiles.h"
#include "extension/protect/gui/FileSeparateForm.h"
#include "extension/protect/gui/SplitTool.h"

#include "support/FullDisk.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace zuno
{
namespace
{

// Box texts the tool must show word for word; the "\r" breaks are part of each text.
const QString FitsOnOne = QStringLiteral("分割しようとしたファイルは，フロッピーディスク１枚に\r"
                                         "収まる大きさです．　このまま作業を続行しても意味がありません！！\r"
                                         "？？？？？？？？　作業を続行するのですか  ？？？？？？？？");
const QString InsertFirst = QStringLiteral("No:1（一番最初）のディスクを入れて下さい！");
const QString NoSpace = QStringLiteral("指定されたドライブの空き容量が足りません．\r"
                                       "フロッピーの場合はフォーマットした\r新しいフロッピーを入れて下さい.");

// Prompt for disk n, from 2 upward; disk 1 has its own text in InsertFirst.
QString diskPrompt(int n)
{
    return QStringLiteral("No%1:ディスクを入れて下さい！！").arg(n);
}

// The fake desktop, with a look at the disk at the moment each box is shown (a person changing
// floppies while a box waits).
class WatchedPlatform : public FakePlatform
{
  public:
    // Called before each box is answered, so a test can move or remove files on the floppy the way
    // a person swapping disks would.
    std::function<void(const QString &text)> onMessage;
    // One entry per box: whether it was shown on the application's main thread, checked because
    // the library's disk prompts reach the desktop through a handler.
    std::vector<bool> onUiThread;

    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title = QString()) override
    {
        onUiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        if (onMessage)
            onMessage(text);
        // A loop that keeps asking is a fault: end it instead of hanging the test.
        if (messages.size() > 40) {
            ADD_FAILURE() << "endless boxes: " << text.toStdString();
            // Recorded here because the base class is skipped on this path.
            messages.push_back({text, style, title});
            return buttonsOf(style) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Cancel;
        }
        return FakePlatform::messageBox(text, style, title);
    }
};

class SplitToolTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    WatchedPlatform platform;
    test::FakeKeyLookup keys;
    std::unique_ptr<ExpandForm> palette;
    QString floppy;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both real builds are copied into the palette's folder; the test without MENDO.OBJ shows
        // the tool looks for the restore program there.
        for (const char *name : {"libkorval.so", "MENDO.OBJ"}) {
            ASSERT_TRUE(QFile::copy(test::builtProgram(QString::fromLatin1(name)), dir.filePath(name))) << name;
        }
        // docs holds the sources, floppy plays the disk drive, and restored receives the rejoined
        // files.
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        QDir(dir.path()).mkpath(QStringLiteral("floppy"));
        QDir(dir.path()).mkpath(QStringLiteral("restored"));
        floppy = dir.filePath(QStringLiteral("floppy"));
        QFile ini(dir.filePath("ZunoEx.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(test::iniLines({" 1500", " 3000", "True", " False", " 4"}));
        ini.close();
        // The tool is reached only through the palette, so Form_Load must succeed before any drop.
        palette = std::make_unique<ExpandForm>(platform, keys, dir.path());
        ASSERT_TRUE(palette->Form_Load(QStringLiteral("@MzcyYpbzfi@")));
    }
    // Reset the free-space probe so a fake installed by one test cannot answer in the next.
    void TearDown() override { SplitSetFiles::setFreeSpaceProbe({}); }

    // The cast throws std::bad_cast if the sepalate button holds some other kind of tool.
    SplitTool &tool() { return dynamic_cast<SplitTool &>(*palette->tool(PaletteButton::sepalate)); }
    QString doc(const QString &name) const { return dir.filePath(QStringLiteral("docs/") + name); }
    QString onFloppy(const QString &name) const { return floppy + QLatin1Char('/') + name; }

    // The person in the split window: picks a size (nullptr = none), notes MaISu and presses next.
    FakePlatform::DialogAnswer splitWindow(QRadioButton *FileSeparateForm::*size, QString *maISu = nullptr,
                                           bool *stillOpen = nullptr)
    {
        // The lambda copies the pointers, so the caller's variables must outlive the drop. The
        // size is clicked before MaISu is read so the count shown belongs to the chosen unit, and
        // stillOpen is read after Next so it tells whether the window closed or stayed for another
        // try.
        return [=](QDialog &dialog) {
            auto &form = dynamic_cast<FileSeparateForm &>(dialog);
            if (size)
                QTest::mouseClick(form.*size, Qt::LeftButton, {}, QPoint(4, 4));
            if (maISu)
                *maISu = form.MaISu->text();
            QTest::mouseClick(form.SeparateNextStep, Qt::LeftButton);
            if (stillOpen)
                *stillOpen = form.isVisible();
            return dialog.result();
        };
    }

    // Hidden and system files are listed too, so a leftover temporary file is counted.
    QStringList floppyFiles() const { return QDir(floppy).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    // The real restore program, started from the floppy with no display, answering its boxes.
    QByteArray rejoin(const QString &programName, int pieces, const QString &destination)
    {
        // Input for the restore program: the destination path, then one empty line per piece and
        // one more, each an Enter for a prompt; for two pieces that is the path and three
        // newlines.
        const std::string input = destination.toStdString() + "\n" + std::string(static_cast<size_t>(pieces) + 1, '\n');
        const ChildResult result = runChild(QFile::encodeName(onFloppy(programName)).toStdString(),
                                            QFile::encodeName(dir.filePath("restored")).toStdString(), input);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        // Success is judged by the program's own closing message as well as exit code 0.
        EXPECT_NE(result.output.find("ＯＫ　無事ファイルが復元できました"), std::string::npos) << result.output;
        return test::fileBytes(destination);
    }
};

TEST_F(SplitToolTest, SplitsIntoPiecesThatTheRestoreProgramRejoins)
{
    // Each row gives the size, the unit clicked (none keeps the window's starting unit), the count
    // expected in MaISu and the piece sizes. 2 600 000 in 1 300 000-byte pieces leaves an empty
    // third piece; 2 500 000 in 1 100 000-byte pieces gives 1 100 000, 1 100 000 and 300 000.
    const struct {
        const char *name;
        qsizetype size;
        QRadioButton *FileSeparateForm::*choice;
        const char *disks;
        std::vector<qint64> pieces;
    } cases[] = {
        {"1.4Mb", 2500000, &FileSeparateForm::obj14MB, "2", {1300000, 1200000}},
        {"an exact multiple: an empty third piece", 2600000, &FileSeparateForm::obj14MB, "3", {1300000, 1300000, 0}},
        {"no choice: 1 200 000-byte pieces", 2500000, nullptr, "3", {1200000, 1200000, 100000}},
        {"1.2MB", 2500000, &FileSeparateForm::obj12MB, "3", {1100000, 1100000, 300000}},
    };
    // A fixed modification time, so the information file's date line can be compared exactly.
    const QDateTime modified(QDate(1997, 5, 23), QTime(14, 27, 26));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty floppy and empty records, so every count below is per
        // case.
        for (const QString &name : floppyFiles())
            QFile::remove(onFloppy(name));
        platform.messages.clear();
        platform.onUiThread.clear();
        platform.saveDialogInitialPaths.clear();
        // Seeded by the size so each case has different bytes.
        const QByteArray content = test::patternBytes(c.size, static_cast<unsigned>(c.size));
        test::writeBytes(doc("MEMO.TXT"), content);
        {
            QFile file(doc("MEMO.TXT"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QString disks;
        // The save dialog answers with piece 1's name; the set's base, MEMO, is cut from it.
        platform.saveDialogAnswers = {onFloppy("MEMO.1")};
        platform.dialogAnswers.push_back(splitWindow(c.choice, &disks));
        tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});

        EXPECT_EQ(disks, QString::fromLatin1(c.disks));
        EXPECT_EQ(platform.saveDialogTitles.back(), QStringLiteral("ファイルの分割"));
        // The dialog starts in the source's own folder with the offered name MEMO.1.
        EXPECT_EQ(platform.saveDialogInitialPaths, std::vector<QString>{doc("MEMO.1")});
        // The disk prompts come through the handler as boxes on the window's thread, then disk 1.
        QStringList expected;
        // Pieces 2 to n each bring a prompt; for two pieces only diskPrompt(2) comes before
        // InsertFirst.
        for (size_t n = 2; n <= c.pieces.size(); ++n)
            expected.append(diskPrompt(static_cast<int>(n)));
        expected.append(InsertFirst);
        EXPECT_EQ(platform.messageTexts(), expected);
        // All boxes but the last share this title and style; the last, InsertFirst, is left out of
        // the check.
        for (size_t i = 0; i + 1 < platform.messages.size(); ++i) {
            EXPECT_EQ(platform.messages[i].title, QStringLiteral("分　割　中"));
            EXPECT_EQ(styleCode(platform.messages[i].style), 1);
        }
        EXPECT_EQ(platform.onUiThread, std::vector<bool>(platform.messages.size(), true));

        for (size_t i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(QFileInfo(onFloppy(QStringLiteral("MEMO.%1").arg(i + 1))).size(), c.pieces[i]) << i;
        // No piece past the expected count, so the empty last piece of an exact multiple is the
        // only extra.
        EXPECT_FALSE(QFile::exists(onFloppy(QStringLiteral("MEMO.%1").arg(c.pieces.size() + 1))));
        const QString program = onFloppy(QStringLiteral("MEMO復元"));
        EXPECT_EQ(test::fileBytes(program), test::fileBytes(dir.filePath("MENDO.OBJ")));
        EXPECT_EQ(QFileInfo(program).permissions() & 0x7777, QFileInfo(program).permissions() & 0x7777);
        struct stat info {
        };
        // The restore program must be executable so rejoin can start it from the floppy.
        ASSERT_EQ(::stat(QFile::encodeName(program).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0755u);
        // The count line is padded with spaces and the date comes from the fixed modification
        // time; the fourth line is the same in every case.
        const QByteArray lines = "MEMO.TXT\r\n " + QByteArray::number(qsizetype(c.pieces.size())) + " \r\n" +
                                 QByteArray::number(c.size) + "\r\n 32\r\n1997/05/23 14:27:26\r\nMEMO\r\n";
        EXPECT_EQ(test::fileBytes(onFloppy(QStringLiteral("MEMO復元.ini"))), lines);
        // Pieces plus the restore program and the information file; anything more would be a
        // temporary file left behind.
        EXPECT_EQ(floppyFiles().size(), c.pieces.size() + 2); // no temporary file left

        const QString destination = dir.filePath(QStringLiteral("restored/MEMO.TXT"));
        QFile::remove(destination);
        EXPECT_TRUE(rejoin(QStringLiteral("MEMO復元"), static_cast<int>(c.pieces.size()), destination) == content);
    }
    // After the splits the palette is enabled again and its timer is running.
    EXPECT_TRUE(palette->Timer1->isActive());
    EXPECT_TRUE(palette->isEnabled());
}

TEST_F(SplitToolTest, AnotherBaseChosenInTheDialogStillRejoins)
{
    const QByteArray content = test::patternBytes(1500000);
    test::writeBytes(doc("資料 2024.TXT"), content);
    // A folder with a "." in its name: the base is cut within the file name, inside that folder.
    ASSERT_TRUE(QDir(floppy).mkdir(QStringLiteral("disk.a")));
    // From here on, onFloppy points inside disk.a.
    floppy = onFloppy(QStringLiteral("disk.a"));
    // The chosen name has two dots and the base is cut at the first, so the pieces are 別名.1 and
    // 別名.2.
    platform.saveDialogAnswers = {onFloppy("別名.part.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("資料 2024.TXT")});
    // The offered name still comes from the source: everything from its first dot becomes ".1".
    EXPECT_EQ(platform.saveDialogInitialPaths, std::vector<QString>{doc("資料 2024.1")});
    // 1 500 000 bytes in 1 300 000-byte pieces: one full piece and 200 000 left over.
    EXPECT_EQ(QFileInfo(onFloppy("別名.1")).size(), 1300000);
    EXPECT_EQ(QFileInfo(onFloppy("別名.2")).size(), 200000);
    // Nothing lands in the outer floppy folder; the whole set stays in disk.a.
    EXPECT_EQ(QDir(dir.filePath("floppy")).entryList(QDir::Files), QStringList());
    const QList<QByteArray> lines = test::fileBytes(onFloppy("別名復元.ini")).split('\n');
    // Six CR LF lines split on LF leave an empty seventh part.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("資料 2024.TXT\r").toUtf8());
    EXPECT_EQ(lines[5], QStringLiteral("別名\r").toUtf8()); // the base actually chosen
    const QString destination = dir.filePath(QStringLiteral("restored/資料.TXT"));
    // The destination name differs from the source; the restore program writes wherever it is
    // told.
    EXPECT_TRUE(rejoin(QStringLiteral("別名復元"), 2, destination) == content);
}

TEST_F(SplitToolTest, AFolderIsRefusedAndNothingOpens)
{
    // With a folder first in the drop, only one refusal box comes for both paths, no window opens,
    // and the refusal sound is played from the palette's folder.
    tool().sepalate_OLEDragDrop({dir.filePath("docs"), doc("x")});
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("ファイルの分割のみをサポートしています．")});
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_TRUE(platform.dialogTitles.empty());
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath("kinou.wav")});

    // Neither is anything else that is not a regular file, nor a path that is gone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(doc("pipe")).constData(), 0600), 0);
    for (const QString &path : {doc("pipe"), doc("missing.txt")}) {
        platform.messages.clear();
        tool().sepalate_OLEDragDrop({path});
        EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("ファイルの分割のみをサポートしています．")});
    }
    EXPECT_TRUE(platform.dialogTitles.empty());
}

TEST_F(SplitToolTest, ASmallFileAsksFirstAndYesSplitsIntoOnePiece)
{
    // 5 000 bytes fits on one disk, so a yes/no question comes first; No ends it before any
    // window.
    const QByteArray content = test::patternBytes(5000);
    test::writeBytes(doc("SMALL.DAT"), content);
    platform.messageAnswers = {MsgAnswer::No};
    tool().sepalate_OLEDragDrop({doc("SMALL.DAT")});
    ASSERT_EQ(platform.messageTexts(), QStringList{FitsOnOne});
    EXPECT_EQ(styleCode(platform.messages[0].style), 4);
    EXPECT_TRUE(platform.dialogTitles.empty());

    platform.messages.clear();
    platform.messageAnswers = {MsgAnswer::Yes};
    QString disks;
    platform.saveDialogAnswers = {onFloppy("SMALL.1")};
    // After Yes the window shows 1 disk, and with a single piece no disk prompt comes before
    // InsertFirst.
    platform.dialogAnswers.push_back(splitWindow(nullptr, &disks));
    tool().sepalate_OLEDragDrop({doc("SMALL.DAT")});
    EXPECT_EQ(disks, QStringLiteral("1"));
    EXPECT_EQ(platform.messageTexts(), (QStringList{FitsOnOne, InsertFirst})); // no disk prompt
    EXPECT_EQ(test::fileBytes(onFloppy("SMALL.1")), content);
    EXPECT_TRUE(rejoin(QStringLiteral("SMALL復元"), 1, dir.filePath("restored/SMALL.DAT")) == content);
}

TEST_F(SplitToolTest, AFullDestinationAsksForSpaceAndCancelWritesNothing)
{
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    int probes = 0;
    // A fake probe one byte short of a 1 300 000-byte piece; it must be asked about the floppy
    // folder that the save dialog named.
    SplitSetFiles::setFreeSpaceProbe([&](const QString &path) -> std::optional<uint64_t> {
        EXPECT_EQ(path, floppy);
        ++probes;
        return 1299999;
    });
    // OK at the first no-space box probes again and gets the same answer; Cancel at the second
    // ends the split and closes the window, giving two probes and two boxes.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    bool stillOpen = true;
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.messageTexts(), (QStringList{NoSpace, NoSpace}));
    EXPECT_EQ(styleCode(platform.messages[0].style), 1);
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(floppyFiles().isEmpty());

    // Room for one piece is enough to go on.
    platform.messages.clear();
    // Exactly one piece's worth passes even though the file is 2 500 000 bytes, so the check is
    // per piece.
    SplitSetFiles::setFreeSpaceProbe([](const QString &) -> std::optional<uint64_t> { return 1300000; });
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.messageTexts(), (QStringList{diskPrompt(2), InsertFirst}));
}

TEST_F(SplitToolTest, ADriveThatIsNotReadyIsAskedAgainOrLeftWithTheWindowOpen)
{
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    int probes = 0;
    // A probe with no answer stands for a drive that is not ready.
    SplitSetFiles::setFreeSpaceProbe([&](const QString &) -> std::optional<uint64_t> {
        ++probes;
        return std::nullopt;
    });
    // The same answers as in the full case, but here Cancel leaves the window open for another
    // choice, and nothing is written.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    bool stillOpen = false;
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    const QString notReady = QStringLiteral("ドライブの準備ができていません．");
    EXPECT_EQ(platform.messageTexts(), (QStringList{notReady, notReady}));
    EXPECT_EQ(styleCode(platform.messages[0].style), 1);
    EXPECT_EQ(probes, 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(floppyFiles().isEmpty());
}

TEST_F(SplitToolTest, ARealTinyFilesystemIsFoundFull)
{
    // A 1 MB tmpfs is smaller than one 1 300 000-byte piece, so the real free-space check must
    // refuse it; where mounting is not allowed, the test is skipped.
    test::FullTmpfs tiny("1m");
    if (!tiny.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here";
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    platform.messageAnswers = {MsgAnswer::Cancel};
    platform.saveDialogAnswers = {tiny.filePath("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.messageTexts(), QStringList{NoSpace});
    // Cancel leaves the small filesystem empty, hidden files included.
    EXPECT_TRUE(QDir(tiny.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SplitToolTest, ExistingFilesOfTheSetAreReplacedOnlyAfterYes)
{
    const QByteArray content = test::patternBytes(2500000);
    test::writeBytes(doc("MEMO.TXT"), content);
    test::writeBytes(onFloppy("MEMO.2"), "an older piece");
    test::writeBytes(onFloppy("MEMO復元.ini"), "an older set");
    // Only set files that already exist are named, each on its own line before the question;
    // MEMO.1 and the restore program are not there yet.
    const QString question = onFloppy("MEMO.2") + QLatin1Char('\r') + onFloppy("MEMO復元.ini") +
                             QStringLiteral("\rは既に存在します．上書きしてもよろしいですか？");

    // No keeps both old files as they were.
    platform.messageAnswers = {MsgAnswer::No};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    ASSERT_EQ(platform.messageTexts(), QStringList{question});
    EXPECT_EQ(styleCode(platform.messages[0].style), 36);
    EXPECT_EQ(floppyFiles(), (QStringList{QStringLiteral("MEMO.2"), QStringLiteral("MEMO復元.ini")}));
    EXPECT_EQ(test::fileBytes(onFloppy("MEMO.2")), QByteArray("an older piece"));

    platform.messages.clear();
    platform.messageAnswers = {MsgAnswer::Yes};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    // After Yes the old piece 2 is replaced by the real 1 200 000-byte second piece.
    EXPECT_EQ(QFileInfo(onFloppy("MEMO.2")).size(), 1200000);
    EXPECT_TRUE(rejoin(QStringLiteral("MEMO復元"), 2, dir.filePath("restored/MEMO.TXT")) == content);
}

TEST_F(SplitToolTest, ASetNameThatIsTheSourceItselfIsRefused)
{
    const QByteArray content = test::patternBytes(2500000);
    // The source is DATA.2 on the floppy, so choosing DATA.1 would make piece 2 of the set the
    // source itself.
    test::writeBytes(onFloppy("DATA.2"), content);
    platform.saveDialogAnswers = {onFloppy("DATA.1")};
    bool stillOpen = false;
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({onFloppy("DATA.2")});
    ASSERT_EQ(platform.messages.size(), 1u);
    // The refusal names the clashing path on its first line; the window stays open, nothing is
    // written, and the source keeps its bytes.
    EXPECT_TRUE(platform.messages[0].text.startsWith(onFloppy("DATA.2") + QLatin1Char('\r')));
    EXPECT_TRUE(stillOpen); // another name can be chosen
    EXPECT_EQ(test::fileBytes(onFloppy("DATA.2")), content);
    EXPECT_EQ(floppyFiles(), QStringList{QStringLiteral("DATA.2")});
}

TEST_F(SplitToolTest, DiskOneIsAskedForUntilTheInformationFileIsWritten)
{
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    const QString program = onFloppy("MEMO復元");
    const QString aside = dir.filePath("MEMO復元.aside");
    const QString notFirst = QStringLiteral("これはNo:1ディスクではありません\rNo:1のディスクを入れて下さい！！");
    const QString reallyEnd =
        QStringLiteral("復元に必要な情報ファイルが作成できませんでした．\r"
                       "このまま終わると自動復元できなくなります．\r本当に終了してもよろしいのですね？");
    // Disk 2 is still in the drive when disk 1 is asked for: the restore program cannot be seen.
    platform.onMessage = [&](const QString &text) {
        // Moving the program aside at the disk 1 prompt makes the drive look as if disk 2 were
        // still in it.
        if (text == InsertFirst)
            QFile::rename(program, aside);
        if (text == reallyEnd) // the person finds disk 1 after all
            QFile::rename(aside, program);
    };
    // OK repeats, Cancel then No repeats too; after disk 1 is back the file is written.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::No};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    bool stillOpen = true;
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    // OK at diskPrompt(2) and at InsertFirst, OK at the first notFirst asks again, Cancel at the
    // second brings reallyEnd, and No there goes back to checking, which now finds the program and
    // writes the information file.
    EXPECT_EQ(platform.messageTexts(), (QStringList{diskPrompt(2), InsertFirst, notFirst, notFirst, reallyEnd}));
    EXPECT_EQ(styleCode(platform.messages[2].style), 17);
    EXPECT_EQ(styleCode(platform.messages[4].style), 36);
    EXPECT_TRUE(QFile::exists(onFloppy("MEMO復元.ini")));
    // Once the information file is written, the window closes.
    EXPECT_FALSE(stillOpen);

    // Yes at the last question gives up: the set stays without its information file.
    for (const QString &name : floppyFiles())
        QFile::remove(onFloppy(name));
    platform.messages.clear();
    // This time the program is deleted, so disk 1 is never found.
    platform.onMessage = [&](const QString &text) {
        if (text == InsertFirst)
            QFile::remove(program);
    };
    // Cancel at notFirst and then Yes at reallyEnd give up, and a last box names the information
    // file that could not be made.
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Yes};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    // The box names the information file by its full path on the floppy.
    const QString notCreated = onFloppy("MEMO") + QStringLiteral("復元.iniファイルが作成できませんでした．");
    EXPECT_EQ(platform.messageTexts(), (QStringList{diskPrompt(2), InsertFirst, notFirst, reallyEnd, notCreated}));
    EXPECT_EQ(styleCode(platform.messages[4].style), 16);
    EXPECT_TRUE(stillOpen); // the window stays
    EXPECT_FALSE(QFile::exists(onFloppy("MEMO復元.ini")));
}

TEST_F(SplitToolTest, CancelAtADiskPromptEndsWithTheCancelBox)
{
    // 2 600 000 bytes makes three pieces: OK at diskPrompt(2) lets piece 2 be written, and Cancel
    // at diskPrompt(3) stops with the cancel box.
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2600000));
    platform.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    bool stillOpen = true;
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB, nullptr, &stillOpen));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.messageTexts(),
              (QStringList{diskPrompt(2), diskPrompt(3), QStringLiteral("分割処理がキャンセルされました．")}));
    EXPECT_EQ(styleCode(platform.messages[2].style), 16);
    EXPECT_FALSE(stillOpen);
    // Pieces already written stay, the information file is never made, and the window closes.
    EXPECT_TRUE(QFile::exists(onFloppy("MEMO.2")));
    EXPECT_FALSE(QFile::exists(onFloppy("MEMO復元.ini")));
}

TEST_F(SplitToolTest, WithoutTheRestoreProgramNothingIsSplit)
{
    // With the restore program gone from the palette's folder, the tool stops with one box before
    // any piece is written.
    ASSERT_TRUE(QFile::remove(dir.filePath("MENDO.OBJ")));
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("自動解凍プログラムを作成できませんでした．\r"
                                                                  "＊＊＊＊＊　作業を中断します．＊＊＊＊＊")});
    EXPECT_EQ(styleCode(platform.messages[0].style), 0);
    EXPECT_TRUE(floppyFiles().isEmpty());
}

TEST_F(SplitToolTest, CancellingTheWindowOrTheDialogWritesNothing)
{
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    // Cancel in the split window hides it, and the save dialog is never shown.
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        QTest::mouseClick(dynamic_cast<FileSeparateForm &>(dialog).SeparateCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_TRUE(platform.saveDialogTitles.empty());
    // The save dialog cancelled, or a name without "." chosen: the window ends.
    for (const QString &answer : {QString(), onFloppy("NODOT")}) {
        bool stillOpen = true;
        platform.saveDialogAnswers = {answer};
        platform.dialogAnswers.push_back(splitWindow(nullptr, nullptr, &stillOpen));
        tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
        EXPECT_FALSE(stillOpen);
    }
    EXPECT_TRUE(floppyFiles().isEmpty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SplitToolTest, TheWindowReadsAsOneSentenceAndStandsAtItsPlace)
{
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2600000));
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        auto &form = dynamic_cast<FileSeparateForm &>(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("ファイルの分割"));
        // The position uses integer division by 15: (9600 - 2775) / 15 = 455 and (7680 - 1418 + 7)
        // / 15 = 6269 / 15 = 417.
        EXPECT_EQ(form.pos(), QPoint((9600 - 2775) / 15, (7680 - 1418 + 7) / 15));
        // Before any choice, the window starts at 1 200 000-byte pieces.
        EXPECT_EQ(form.SplitUnit, 1200000);
        // The labels and buttons are placed so their texts read as one sentence; the check joins
        // them in reading order.
        EXPECT_EQ(form.Label4->text() + form.obj12MB->text() + form.obj14MB->text() + form.Label5->text(),
                  QStringLiteral("ファイルを1.2MB1.4Mbづつに分割する．"));
        EXPECT_EQ(form.Label3->text() + form.MaISu->text() + form.Label7->text(),
                  QStringLiteral("この場合，フロッピーなら3枚必要です．"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("分割ファイル名"));
        EXPECT_EQ(form.SepatateFileNameBox->text(), QStringLiteral("MEMO.TXT"));
        EXPECT_EQ(form.Label2->text(), QStringLiteral("分割ファイルサイズ"));
        EXPECT_EQ(form.SeparateFileSize->text(), QStringLiteral("2600000"));
        EXPECT_EQ(form.SeparateNextStep->text(), QStringLiteral("次に進む＞"));
        EXPECT_EQ(form.SeparateCancel->text(), QStringLiteral("中　　止"));
        // Calling the slots directly: 2 600 000 / 1 300 000 = 2, plus 1, gives 3, and 2 600 000 /
        // 1 100 000 = 2, plus 1, also gives 3.
        form.obj14MB_Click();
        EXPECT_EQ(form.SplitUnit, 1300000);
        EXPECT_EQ(form.MaISu->text(), QStringLiteral("3"));
        form.obj12MB_Click();
        EXPECT_EQ(form.SplitUnit, 1100000);
        EXPECT_EQ(form.MaISu->text(), QStringLiteral("3"));
        form.SeparateCancel_Click();
        return dialog.result();
    });
    tool().sepalate_OLEDragDrop({doc("MEMO.TXT")});
    EXPECT_EQ(platform.dialogTitles, std::vector<QString>{QStringLiteral("ファイルの分割")});
}

TEST_F(SplitToolTest, ARealDropOnTheSepalateButtonOpensTheSplitWindow)
{
    palette->show();
    test::writeBytes(doc("MEMO.TXT"), test::patternBytes(2500000));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(doc("MEMO.TXT"))});
    QLabel *button = palette->image(PaletteButton::sepalate);
    // The enter event must be accepted, as a real drag needs before it can drop; both events go
    // straight to the button's label.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(enter.isAccepted());
    platform.saveDialogAnswers = {onFloppy("MEMO.1")};
    platform.dialogAnswers.push_back(splitWindow(&FileSeparateForm::obj14MB));
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &dropEvent);
    // The drop records the source path on the tool and then runs the same split as the direct
    // calls.
    EXPECT_EQ(tool().SplitSourcePath, doc("MEMO.TXT"));
    EXPECT_EQ(QFileInfo(onFloppy("MEMO.1")).size(), 1300000);
    EXPECT_TRUE(QFile::exists(onFloppy("MEMO復元.ini")));
}

} // namespace
} // namespace zuno
