// The cases a test cannot make real with the shipped program (exact free space, a failing
// free-space query, memory running out, a filling disk, no kernel copy), through its test build.
#include "MendoRunFixture.h"

namespace
{

using namespace mendo_test;

// For 5000 bytes of content, 5000 free bytes is refused like 4999; only 5001 passes. A refusal
// shows the no-space box right after the dialog and creates no file.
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
        // The variable is read by the test build's disk-space answer in place of the real query.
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

    // c at the question is taken as not enough space: the no-space box follows, and no file is
    // made.
    ChildResult result = run(destination + "\nc\n", {"ZUNO_TEST_FREE_SPACE_ERROR=5"});
    EXPECT_EQ(result.output, saveDialog() + question + NoSpaceBox);
    EXPECT_FALSE(SplitSetFolder::exists(destination));

    // ok goes on as if the space were enough.
    result = run(destination + "\nok\n\n", {"ZUNO_TEST_FREE_SPACE_ERROR=5"});
    EXPECT_EQ(result.output, saveDialog() + question + firstPieceBox() + SuccessBox);
    EXPECT_EQ(SplitSetFolder::readFile(destination), content);
}

// Content of 2700000 bytes in 1300000-byte pieces makes three pieces. With 11 failed allocations
// the twelfth size succeeds; with 12 no size is left. The memory box then comes right after the
// first-piece box, before the prompt for disk 2, even though the kernel copy is not turned off.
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

// Piece 1 (4000 bytes) fits under the 5000-byte limit and piece 2 takes the file past it, so the
// write error follows the prompt for disk 2. The runs cover both the buffer copy and the kernel
// copy.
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
        // The old file keeps its text, and no temporary file is left beside it.
        EXPECT_EQ(SplitSetFolder::readFile(destination), "keep me");
        EXPECT_EQ(SplitSetFolder::list(target), std::vector<std::string>{"old.txt"});
    }
}

// The cases cover several pieces, an exact multiple with its empty last piece, an empty source and
// floppy-sized pieces. pieceSizes from makeSeamSet sets how many prompts and Enters there are.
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
        // ZUNO_TEST_NO_KERNEL_COPY=1 makes the test build turn the kernel copy off, so each piece
        // goes through the buffer.
        const ChildResult result =
            run(destination + "\n" + std::string(pieceSizes.size(), '\n'), {"ZUNO_TEST_NO_KERNEL_COPY=1"});
        EXPECT_EQ(result.output, expected + SuccessBox);
        EXPECT_TRUE(SplitSetFolder::readFile(destination) == content) << "restored bytes differ";
        ::remove(destination.c_str());
    }
}

} // namespace
