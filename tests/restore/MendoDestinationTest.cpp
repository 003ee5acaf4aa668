// Where the restore program writes, and what it refuses to read or write: folders chosen as the
// destination, hostile sets, whatever already has the destination's name, and a join ended midway.
#include "MendoRunFixture.h"

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace mendo_test;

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

} // namespace
