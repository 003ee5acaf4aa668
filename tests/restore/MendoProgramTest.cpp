// Runs the built restore program as a child process in its terminal mode: a split set is laid out in a
// temporary "floppy" folder with the program copied in as MEMO復元, the answers are fed on stdin and
// everything it shows is read back from stdout.
#include "ChildProcess.h"
#include "SplitSetFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const std::string Base = "MEMO";
const std::string SourceName = "MEMO.TXT";
const std::string ProgramName = "MEMO復元";
const std::string SuccessBox = "復元情報\nＯＫ　無事ファイルが復元できました\n[OK]\n";
const std::string FailureBox = "復元エラー\nＮｏ～！！　ファイルの復元に失敗しました．\n[OK]\n";
const std::string WrongDiskAtInsert =
    "ディスク挿入エラー\nこのディスクは違います．\n正しいディスクを入れて下さい\n[OK/Cancel]\n";
const std::string CreateErrorBox = "ファイルオープンエラー\n復元用ファイルが開けません．\n[OK]\n";
const std::string InitErrorBox = "初期化情報エラー\n初期化情報ファイル開けません\n[OK]\n";
const std::string NoSpaceBox =
    "＊＊＊ドライブ容量エラー＊＊＊\n指定されたドライブにはファイルを復元するのに\n十分は空き容量がありません\n[OK]\n";

std::string installedProgram()
{
    const char *dir = std::getenv("ZUNO_PROGRAM_DIR");
    return std::string(dir ? dir : ".") + "/MENDO.OBJ";
}

std::string saveDialog(const std::string &preset = SourceName)
{
    return "復活フォルダを指定！！\n" + preset + "\n";
}

std::string firstPieceBox()
{
    return "MEMO.1\nMEMO.1\n[OK]\n";
}

std::string insertDisk(int n)
{
    return "ディスク挿入\nMEMO." + std::to_string(n) + "\n[OK/Cancel]\n";
}

const std::string InterruptedBox = "＊＊＊復元処理エラー＊＊＊\n復元作業が中断されました\n[OK]\n";
const std::string WriteErrorBox = "書き込みエラー\n書き込みエラーが発生しました．\n[OK]\n";

class MendoProgramTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        floppy = set.makeFolder("floppy");
        target = set.makeFolder("target");
    }

    // A set of `content` cut into pieces of pieceSize on the floppy, with the program and its
    // information file beside them; the information file states statedSize (the content's size by default).
    void makeSet(const std::string &content, std::size_t pieceSize, const std::string &program = installedProgram(),
                 long long statedSize = -1)
    {
        pieceSizes = SplitSetFolder::writePieces(floppy, Base, content, pieceSize);
        SplitSetFolder::writeInfo(floppy + "/" + ProgramName + ".ini", SourceName,
                                  static_cast<long long>(pieceSizes.size()),
                                  statedSize < 0 ? content.size() : static_cast<unsigned long long>(statedSize), Base);
        programCopy = SplitSetFolder::installProgram(program, floppy, ProgramName);
    }

    ChildResult run(const std::string &input, const std::vector<std::string> &environment = {})
    {
        return runChild(programCopy, target, input, environment);
    }

    SplitSetFolder set;
    std::string floppy;
    std::string target;
    std::string programCopy;
    std::vector<std::size_t> pieceSizes;
};

TEST_F(MendoProgramTest, WholeSetsRejoinByteForByteAskingForEachFurtherDisk)
{
    const struct {
        const char *name;
        std::size_t size;
        std::size_t pieceSize;
        int pieces;
    } cases[] = {
        {"three pieces", 10000, 4000, 3},
        {"one piece: no disk prompt", 3000, 4000, 1},
        {"exact multiple: the empty last piece is asked for", 8000, 4000, 3},
        {"pieces as large as on a floppy", 2900000, 1300000, 3},
        {"empty source", 0, 4000, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = SplitSetFolder::content(c.size, static_cast<unsigned>(c.size));
        makeSet(content, c.pieceSize);
        ASSERT_EQ(pieceSizes.size(), static_cast<std::size_t>(c.pieces));
        const std::string destination = target + "/restored.bin";
        std::string expected = saveDialog() + firstPieceBox();
        for (int n = 2; n <= c.pieces; ++n)
            expected += insertDisk(n);
        expected += SuccessBox;

        const ChildResult result = run(destination + "\n" + std::string(static_cast<std::size_t>(c.pieces), '\n'));
        EXPECT_EQ(result.output, expected);
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_TRUE(SplitSetFolder::exists(destination));
        EXPECT_TRUE(SplitSetFolder::readFile(destination) == content) << "restored bytes differ";
        ::remove(destination.c_str());
    }
}

TEST_F(MendoProgramTest, RelativeDestinationIsTakenInTheCurrentFolder)
{
    const std::string content = SplitSetFolder::content(5000);
    makeSet(content, 4000);
    const ChildResult result = run("MEMO.TXT\n\n\n");
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(target + "/MEMO.TXT"), content);
}

TEST_F(MendoProgramTest, MissingSecondPieceShowsTheWrongDiskBoxUntilCancelled)
{
    const std::string content = SplitSetFolder::content(10000);
    makeSet(content, 4000);
    ::remove((floppy + "/MEMO.2").c_str());
    const std::string destination = target + "/restored.bin";

    // OK at the wrong-disk box asks for the same piece again; Cancel there ends the join.
    ChildResult result = run(destination + "\n\nok\nok\nok\nc\n");
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + WrongDiskAtInsert + insertDisk(2) +
                                 WrongDiskAtInsert + InterruptedBox);
    EXPECT_EQ(result.exitCode, 1);
    // Nothing half-joined is left behind, not even under another name.
    EXPECT_TRUE(SplitSetFolder::list(target).empty());

    // Cancel at the disk prompt itself ends it the same way.
    result = run(destination + "\nok\nok\n\ncancel\n");
    EXPECT_EQ(result.output,
              saveDialog() + firstPieceBox() + insertDisk(2) + WrongDiskAtInsert + insertDisk(2) + InterruptedBox);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoProgramTest, PieceFoundInTheCurrentFolderWhenNotBesideTheProgram)
{
    const std::string content = SplitSetFolder::content(9000);
    makeSet(content, 4000);
    // Pieces 2 and 3 were copied to the folder the program is started from.
    for (const char *name : {"MEMO.2", "MEMO.3"}) {
        SplitSetFolder::writeFile(target + "/" + name, SplitSetFolder::readFile(floppy + "/" + name));
        ::remove((floppy + "/" + name).c_str());
    }
    const std::string destination = target + "/joined";
    const ChildResult result = run(destination + "\n\n\n\n");
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + insertDisk(3) + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
}

TEST_F(MendoProgramTest, FirstPieceMissingShowsTheOpenErrorBox)
{
    makeSet(SplitSetFolder::content(100), 4000);
    ::remove((floppy + "/MEMO.1").c_str());
    const std::string destination = target + "/restored.bin";
    const ChildResult result = run(destination + "\n\n\nn\n");
    const std::string openError =
        "オープンエラー\nこのディスクは違います．\n正しいディスクを入れて下さい\n[OK/Cancel]\n";
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + openError + openError + InterruptedBox);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoProgramTest, UnusableInformationFileShowsOnlyTheInitializationBox)
{
    const struct {
        const char *name;
        const char *infoText; // nullptr: no information file at all
    } cases[] = {
        {"information file missing", nullptr},
        {"count of zero pieces", "MEMO.TXT\r\n 0 \r\n100\r\n 32\r\nx\r\nMEMO\r\n"},
        {"lines missing", "MEMO.TXT\r\n 1 \r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeSet(SplitSetFolder::content(100), 4000);
        const std::string info = floppy + "/" + ProgramName + ".ini";
        ::remove(info.c_str());
        if (c.infoText)
            SplitSetFolder::writeFile(info, c.infoText);
        const ChildResult result = run(target + "/restored.bin\n\n\n");
        EXPECT_EQ(result.output, InitErrorBox);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(SplitSetFolder::list(target).empty());
    }
}

TEST_F(MendoProgramTest, CancelledSaveDialogAbortsWithoutWritingAnything)
{
    makeSet(SplitSetFolder::content(5000), 4000);
    for (const char *input : {"\n", ""}) {
        const ChildResult result = run(input);
        EXPECT_EQ(result.output, saveDialog() + "＊＊＊自動復元処理＊＊＊\n作業を中断します．\n[OK]\n");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(SplitSetFolder::list(target).empty());
    }
}

TEST_F(MendoProgramTest, ExistingDestinationIsReplacedOnlyAfterTheOverwriteQuestion)
{
    const std::string content = SplitSetFolder::content(3000);
    makeSet(content, 4000);
    const std::string destination = target + "/old.txt";
    SplitSetFolder::writeFile(destination, "keep me");
    const std::string question = "復活フォルダを指定！！\nold.txt は既に存在します．\n上書きしますか？\n[OK/Cancel]\n";

    // Cancel at the question goes back to the dialog; cancelling that leaves the old file alone.
    ChildResult result = run(destination + "\nc\n\n");
    EXPECT_EQ(result.output,
              saveDialog() + question + saveDialog() + "＊＊＊自動復元処理＊＊＊\n作業を中断します．\n[OK]\n");
    EXPECT_EQ(SplitSetFolder::readFile(destination), "keep me");

    result = run(destination + "\nok\n\n");
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
}

TEST_F(MendoProgramTest, PiecesThatDoNotAddUpToTheSetFailTheSizeCheck)
{
    const struct {
        const char *name;
        std::vector<std::size_t> pieces;
        long long statedSize; // -1: the sum of the pieces
    } cases[] = {
        {"stated size larger than the pieces", {4000, 4000, 2000}, 10001},
        {"stated size smaller than the pieces", {4000, 4000, 2000}, 9999},
        {"middle piece short, sizes still adding up", {4000, 3000, 2000}, -1},
        {"last piece longer than the others", {4000, 4000, 4500}, -1},
        {"last piece as long as the others", {4000, 4000, 4000}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t total = 0;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            SplitSetFolder::writeFile(floppy + "/MEMO." + std::to_string(i + 1),
                                      SplitSetFolder::content(c.pieces[i], static_cast<unsigned>(i)));
            total += c.pieces[i];
        }
        SplitSetFolder::writeInfo(floppy + "/" + ProgramName + ".ini", SourceName,
                                  static_cast<long long>(c.pieces.size()),
                                  c.statedSize < 0 ? total : static_cast<unsigned long long>(c.statedSize), Base);
        programCopy = SplitSetFolder::installProgram(installedProgram(), floppy, ProgramName);
        const std::string destination = target + "/restored.bin";
        ::remove(destination.c_str());

        const ChildResult result = run(destination + "\n\n\n\n");
        EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + insertDisk(3) + FailureBox);
        EXPECT_EQ(result.exitCode, 1);
        // Pieces that do not make the file are not put anywhere as if they did.
        EXPECT_TRUE(SplitSetFolder::list(target).empty());
    }
}

TEST_F(MendoProgramTest, OwnPathComesFromTheSystemWhateverTheCommandLineSays)
{
    const std::string content = SplitSetFolder::content(5000);
    for (const char *name : {"MEMO復元", "MEMO復元.exe", "MEMO復元.EXE"}) {
        SCOPED_TRACE(name);
        makeSet(content, 4000);
        const std::string program = SplitSetFolder::installProgram(installedProgram(), floppy, name);
        // A first argument that names nothing at all; the information file is still found.
        const std::string destination = target + "/out";
        ::remove(destination.c_str());
        const ChildResult result = runChild(program, target, destination + "\n\n\n", {}, "Xbogus");
        EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + SuccessBox);
        EXPECT_EQ(SplitSetFolder::readFile(destination), content);
    }
}

TEST_F(MendoProgramTest, DestinationThatIsAPieceOfTheSetIsRefused)
{
    const std::string content = SplitSetFolder::content(9000);
    makeSet(content, 4000);
    ASSERT_EQ(::symlink((floppy + "/MEMO.2").c_str(), (target + "/link.bin").c_str()), 0);
    const struct {
        const char *destination;
        const char *shownName;
    } cases[] = {{"../floppy/MEMO.1", "MEMO.1"}, {"link.bin", "link.bin"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.destination);
        const ChildResult result = run(std::string(c.destination) + "\nok\n\n\n");
        EXPECT_EQ(result.output, saveDialog() + "復活フォルダを指定！！\n" + c.shownName +
                                     " は既に存在します．\n上書きしますか？\n[OK/Cancel]\n" +
                                     "ファイルオープンエラー\n復元用ファイルが開けません．\n[OK]\n" + InterruptedBox);
    }
    EXPECT_EQ(SplitSetFolder::readFile(floppy + "/MEMO.1"), content.substr(0, 4000));
    EXPECT_EQ(SplitSetFolder::readFile(floppy + "/MEMO.2"), content.substr(4000, 4000));
}

TEST_F(MendoProgramTest, FolderChosenAsDestinationGetsTheOfferedName)
{
    const std::string content = SplitSetFolder::content(5000);
    makeSet(content, 4000);
    const std::string home = set.makeFolder("home");
    set.makeFolder("home/sub");
    const struct {
        const char *name;
        std::string typed;
        std::string written; // empty: nothing may be written
    } cases[] = {
        {"absolute folder", target, target + "/MEMO.TXT"},
        {"absolute folder with a slash", target + "/", target + "/MEMO.TXT"},
        {"the current folder", ".", target + "/MEMO.TXT"},
        {"home folder", "~", home + "/MEMO.TXT"},
        {"folder in the home folder", "~/sub", home + "/sub/MEMO.TXT"},
        {"file in the home folder", "~/gui.bin", home + "/gui.bin"},
        {"folder that does not exist", target + "/new/", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = run(c.typed + "\n\n\n\n", {"HOME=" + home});
        if (c.written.empty()) {
            EXPECT_EQ(result.output, saveDialog() + CreateErrorBox + InterruptedBox);
            EXPECT_TRUE(SplitSetFolder::list(target).empty());
            continue;
        }
        EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + SuccessBox);
        ASSERT_TRUE(SplitSetFolder::exists(c.written));
        EXPECT_EQ(SplitSetFolder::readFile(c.written), content);
        ::remove(c.written.c_str());
    }
}

TEST_F(MendoProgramTest, HostileSetsReadAndWriteNothingOutsideTheirFolders)
{
    const std::string content = SplitSetFolder::content(9000);
    const std::string elsewhere = set.makeFolder("elsewhere");
    const std::string secret = SplitSetFolder::content(4000, 99);
    SplitSetFolder::writeFile(elsewhere + "/secret", secret);

    // Line 1 climbing out of the folder: only its bare name is offered, and it lands where the user says.
    makeSet(content, 4000);
    SplitSetFolder::writeInfo(floppy + "/" + ProgramName + ".ini", "../../x", 3, content.size(), Base);
    ChildResult result = run(target + "\n\n\n\n");
    EXPECT_EQ(result.output, saveDialog("x") + firstPieceBox() + insertDisk(2) + insertDisk(3) + SuccessBox);
    EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"x"});
    EXPECT_EQ(SplitSetFolder::readFile(target + "/x"), content);
    EXPECT_FALSE(SplitSetFolder::exists(set.path("x")));
    ::remove((target + "/x").c_str());

    // A piece that is a link to a file elsewhere is no piece: the wrong-disk box, and nothing joined.
    makeSet(content, 4000);
    ::remove((floppy + "/MEMO.2").c_str());
    ASSERT_EQ(::symlink((elsewhere + "/secret").c_str(), (floppy + "/MEMO.2").c_str()), 0);
    result = run(target + "/out\n\n\nc\n");
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + WrongDiskAtInsert + InterruptedBox);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
    EXPECT_TRUE(SplitSetFolder::readFile(elsewhere + "/secret") == secret);

    // An information file that is a FIFO does not hang the program.
    makeSet(content, 4000);
    const std::string info = floppy + "/" + ProgramName + ".ini";
    ::remove(info.c_str());
    ASSERT_EQ(::mkfifo(info.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    result = run(target + "/out\n\n\n\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(result.output, InitErrorBox);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoProgramTest, WhatIsAtTheDestinationIsReplacedOnlyWhenItIsAFileOrALink)
{
    const std::string content = SplitSetFolder::content(3000);
    makeSet(content, 4000);
    const std::string elsewhere = set.makeFolder("elsewhere");
    SplitSetFolder::writeFile(elsewhere + "/file", "not to be touched");
    const std::string destination = target + "/dest";
    const std::string question = "復活フォルダを指定！！\ndest は既に存在します．\n上書きしますか？\n[OK/Cancel]\n";

    // A link is replaced by the restored file; what it points to stays as it was.
    ASSERT_EQ(::symlink((elsewhere + "/file").c_str(), destination.c_str()), 0);
    ChildResult result = run(destination + "\nok\n\n");
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    struct stat st {
    };
    ASSERT_EQ(::lstat(destination.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
    EXPECT_EQ(SplitSetFolder::readFile(elsewhere + "/file"), "not to be touched");
    EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"dest"});
    ::remove(destination.c_str());

    // A link that leads nowhere is asked about and replaced too; nothing appears where it pointed.
    ASSERT_EQ(::symlink((elsewhere + "/missing").c_str(), destination.c_str()), 0);
    result = run(destination + "\nok\n\n");
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
    EXPECT_FALSE(SplitSetFolder::exists(elsewhere + "/missing"));
    ::remove(destination.c_str());

    // A FIFO is no file to restore into: refused before anything is written.
    ASSERT_EQ(::mkfifo(destination.c_str(), 0600), 0);
    result = run(destination + "\nok\n\n");
    EXPECT_EQ(result.output, saveDialog() + question + CreateErrorBox + InterruptedBox);
    ASSERT_EQ(::lstat(destination.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"dest"});
}

TEST_F(MendoProgramTest, EndingTheProgramInTheMiddleOfAJoinLeavesNothingBehind)
{
    const std::string content = SplitSetFolder::content(9000);
    makeSet(content, 4000);
    const std::string destination = target + "/old.txt";
    SplitSetFolder::writeFile(destination, "keep me");
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        RunningChild child(programCopy, target);
        child.send(destination + "\nok\n\n");
        // Waiting at the prompt for disk 2, with piece 1 joined into a temporary file.
        ASSERT_TRUE(child.readUntil(insertDisk(2))) << child.output();
        EXPECT_EQ(SplitSetFolder::list(target).size(), 2u);
        child.signal(signalNumber);
        EXPECT_EQ(child.wait().exitCode, -signalNumber);
        EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"old.txt"});
        EXPECT_EQ(SplitSetFolder::readFile(destination), "keep me");
    }
}

TEST_F(MendoProgramTest, PiecesOnAnotherFileSystemJoinThroughTheBuffer)
{
    // The kernel refuses to copy between file systems; /dev/shm is one when it is not the test folder's.
    struct stat shm {
    };
    struct stat here {
    };
    if (::stat("/dev/shm", &shm) != 0 || ::access("/dev/shm", W_OK) != 0 || ::stat(target.c_str(), &here) != 0 ||
        shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    SplitSetFolder other("/dev/shm");
    floppy = other.makeFolder("floppy");
    const std::string content = SplitSetFolder::content(2900000, 5);
    makeSet(content, 1300000);
    const std::string destination = target + "/restored.bin";
    const ChildResult result = run(destination + "\n\n\n\n");
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + insertDisk(3) + SuccessBox);
    EXPECT_TRUE(SplitSetFolder::readFile(destination) == content) << "restored bytes differ";
}

// The cases below need the test build of the program, whose free space and memory are set from
// the environment.
class MendoSeamTest : public MendoProgramTest
{
  protected:
    void makeSeamSet(const std::string &content, std::size_t pieceSize)
    {
        makeSet(content, pieceSize, MENDO_TEST_HOOKS);
    }
};

TEST_F(MendoSeamTest, FreeSpaceMustBeStrictlyAboveTheExpectedSize)
{
    const std::string content = SplitSetFolder::content(5000);
    makeSeamSet(content, 4000);
    const std::string destination = target + "/restored.bin";
    const struct {
        const char *freeBytes;
        bool passes;
    } cases[] = {{"4999", false}, {"5000", false}, {"5001", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.freeBytes);
        ::remove(destination.c_str());
        const ChildResult result = run(destination + "\n\n\n", {std::string("ZUNO_TEST_FREE_BYTES=") + c.freeBytes});
        if (c.passes) {
            EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + SuccessBox);
            EXPECT_EQ(SplitSetFolder::readFile(destination), content);
        } else {
            EXPECT_EQ(result.output, saveDialog() + NoSpaceBox);
            EXPECT_FALSE(SplitSetFolder::exists(destination));
        }
    }
}

TEST_F(MendoSeamTest, UnknownFreeSpaceAsksWithTheErrorNumber)
{
    const std::string content = SplitSetFolder::content(3000);
    makeSeamSet(content, 4000);
    const std::string destination = target + "/restored.bin";
    const std::string question =
        "エラー番号は：5\n送り先のディスク空き容量が検査できません．\nこのまま処理を続行しますか？\n[OK/Cancel]\n";

    ChildResult result = run(destination + "\nc\n", {"ZUNO_TEST_FREE_SPACE_ERROR=5"});
    EXPECT_EQ(result.output, saveDialog() + question + NoSpaceBox);
    EXPECT_FALSE(SplitSetFolder::exists(destination));

    result = run(destination + "\nok\n\n", {"ZUNO_TEST_FREE_SPACE_ERROR=5"});
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
}

TEST_F(MendoSeamTest, CopyBufferStepsDownAndGivesUpAfterTwelveSizes)
{
    // Pieces of 1.3 MB through the smallest buffer (200000 bytes) still join whole.
    const std::string content = SplitSetFolder::content(2700000);
    makeSeamSet(content, 1300000);
    const std::string destination = target + "/restored.bin";
    ChildResult result = run(destination + "\n\n\n\n", {"ZUNO_TEST_ALLOC_FAILURES=11"});
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + insertDisk(3) + SuccessBox);
    EXPECT_TRUE(SplitSetFolder::readFile(destination) == content);

    ::remove(destination.c_str());
    result = run(destination + "\n\n\n\n", {"ZUNO_TEST_ALLOC_FAILURES=12"});
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() +
                                 "メモリー不足\nファイル復活用作業メモリーが不足しています．\n[OK]\n" + InterruptedBox);
    EXPECT_TRUE(SplitSetFolder::list(target).empty());
}

TEST_F(MendoSeamTest, WriteErrorKeepsTheExistingFileAndLeavesNothingBehind)
{
    // Files may not grow beyond 5000 bytes, like a disk that fills up in the middle of the join.
    const std::string content = SplitSetFolder::content(9000);
    makeSeamSet(content, 4000);
    const std::string destination = target + "/old.txt";
    for (const char *kernelCopy : {"0", "1"}) {
        SCOPED_TRACE(std::string("without kernel copy: ") + kernelCopy);
        SplitSetFolder::writeFile(destination, "keep me");
        const ChildResult result =
            run(destination + "\nok\n\n\n\n",
                {"ZUNO_TEST_FILE_SIZE_LIMIT=5000", std::string("ZUNO_TEST_NO_KERNEL_COPY=") + kernelCopy});
        EXPECT_EQ(result.output,
                  saveDialog() + "復活フォルダを指定！！\nold.txt は既に存在します．\n上書きしますか？\n[OK/Cancel]\n" +
                      firstPieceBox() + insertDisk(2) + WriteErrorBox + InterruptedBox);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(SplitSetFolder::readFile(destination), "keep me");
        EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"old.txt"});
    }
}

TEST_F(MendoSeamTest, BufferCopyJoinsWholeSetsByteForByte)
{
    // The way every set is joined where the kernel cannot copy between the files.
    const struct {
        std::size_t size;
        std::size_t pieceSize;
    } cases[] = {{10000, 4000}, {8000, 4000}, {0, 4000}, {2900000, 1300000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const std::string content = SplitSetFolder::content(c.size, static_cast<unsigned>(c.size) + 7);
        makeSeamSet(content, c.pieceSize);
        const std::string destination = target + "/restored.bin";
        std::string expected = saveDialog() + firstPieceBox();
        for (std::size_t n = 2; n <= pieceSizes.size(); ++n)
            expected += insertDisk(static_cast<int>(n));
        const ChildResult result =
            run(destination + "\n" + std::string(pieceSizes.size(), '\n'), {"ZUNO_TEST_NO_KERNEL_COPY=1"});
        EXPECT_EQ(result.output, expected + SuccessBox);
        EXPECT_TRUE(SplitSetFolder::readFile(destination) == content) << "restored bytes differ";
        ::remove(destination.c_str());
    }
}

} // namespace
