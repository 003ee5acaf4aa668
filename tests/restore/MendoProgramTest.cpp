// The restore program's steps as a recipient meets them: the disks, the boxes, the joined file.
#include "MendoRunFixture.h"

#include <unistd.h>

namespace
{

using namespace mendo_test;

// Each run types the destination and then one Enter per piece: the first answers the first-piece
// box, each further one the prompt for disk n. With 8000 bytes in 4000-byte pieces the set has
// three pieces, the last one empty, so disks 2 and 3 are both asked for; an empty source still
// makes one piece and no prompt.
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
        // Checks the cut before running, so a changed piece count fails here rather than as a
        // mismatch of boxes.
        ASSERT_EQ(pieceSizes.size(), static_cast<std::size_t>(c.pieces));
        const std::string destination = target + "/restored.bin";
        std::string expected = saveDialog() + firstPieceBox();
        for (int n = 2; n <= c.pieces; ++n)
            expected += insertDisk(n);
        expected += SuccessBox;

        // For three pieces, the destination line is followed by three empty lines.
        const ChildResult result = run(destination + "\n" + std::string(static_cast<std::size_t>(c.pieces), '\n'));
        EXPECT_EQ(result.output, expected);
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_TRUE(SplitSetFolder::exists(destination));
        // EXPECT_TRUE keeps a mismatch from printing both contents, which can reach megabytes.
        EXPECT_TRUE(SplitSetFolder::readFile(destination) == content) << "restored bytes differ";
        ::remove(destination.c_str());
    }
}

TEST_F(MendoProgramTest, RelativeDestinationIsTakenInTheCurrentFolder)
{
    const std::string content = SplitSetFolder::content(5000);
    makeSet(content, 4000);
    // The child runs in target, so the bare name lands there.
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
    // Traced: Enter at the first-piece box, then ok at the disk 2 prompt. ok at the wrong-disk box
    // brings the prompt back, ok there gives the wrong disk again, and c cancels.
    EXPECT_EQ(result.output, saveDialog() + firstPieceBox() + insertDisk(2) + WrongDiskAtInsert + insertDisk(2) +
                                 WrongDiskAtInsert + InterruptedBox);
    // A join that does not finish exits with 1; a finished one exits with 0.
    EXPECT_EQ(result.exitCode, 1);
    // Nothing half-joined is left behind, not even under another name.
    EXPECT_TRUE(SplitSetFolder::list(target).empty());

    // Cancel at the disk prompt itself ends it the same way.
    result = run(destination + "\nok\nok\n\ncancel\n");
    // Here the empty line answers the wrong-disk box like ok, and cancel at the repeated prompt
    // ends the join.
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
        // Each piece is copied to the working folder and removed from the floppy, so it can be
        // found only there.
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
    // Enter at the first-piece box, then Enter at the open-error box shows that box again, and n
    // cancels.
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
        // The texts end their lines with CRLF; the zero count and the two-line file are what make
        // them unusable.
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
        // Nothing else is shown, not even the save dialog, so the information file is read before
        // anything is asked.
        EXPECT_EQ(result.output, InitErrorBox);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(SplitSetFolder::list(target).empty());
    }
}

TEST_F(MendoProgramTest, CancelledSaveDialogAbortsWithoutWritingAnything)
{
    makeSet(SplitSetFolder::content(5000), 4000);
    // An empty line and a stdin that ends at once both cancel the dialog.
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
    // c at the overwrite question brings the dialog back, and the empty line that follows cancels
    // it.
    EXPECT_EQ(result.output,
              saveDialog() + question + saveDialog() + "＊＊＊自動復元処理＊＊＊\n作業を中断します．\n[OK]\n");
    EXPECT_EQ(SplitSetFolder::readFile(destination), "keep me");

    // ok at the question goes straight on to the first piece.
    result = run(destination + "\nok\n\n");
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
}

// Every case shows all three disk prompts before the failure box, so the sizes are judged only
// once all pieces are joined. A full last piece fails because a real set cut this way ends with an
// extra empty piece, as the 8000-byte case above shows.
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
            // Pieces are written here rather than by makeSet, so their sizes can break the rules
            // of a real cut.
            SplitSetFolder::writeFile(floppy + "/MEMO." + std::to_string(i + 1),
                                      SplitSetFolder::content(c.pieces[i], static_cast<unsigned>(i)));
            total += c.pieces[i];
        }
        SplitSetFolder::writeInfo(floppy + "/" + ProgramName + ".ini", SourceName,
                                  static_cast<long long>(c.pieces.size()),
                                  c.statedSize < 0 ? total : static_cast<unsigned long long>(c.statedSize), Base);
        // makeSet is not called, so the program is copied beside the pieces here.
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

// The information file stays named MEMO復元.ini while the program is installed under each name. So
// with or without .exe, in either case, the program finds it through its own path, not through the
// Xbogus first argument.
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

// The destination names a piece, once as a path through the parent folder to MEMO.1 and once as a
// link in target to MEMO.2. After ok at the overwrite question, the create error follows with no
// first-piece box, so nothing is joined.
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
    // Both pieces keep their bytes after both runs.
    EXPECT_EQ(SplitSetFolder::readFile(floppy + "/MEMO.1"), content.substr(0, 4000));
    EXPECT_EQ(SplitSetFolder::readFile(floppy + "/MEMO.2"), content.substr(4000, 4000));
}

} // namespace
