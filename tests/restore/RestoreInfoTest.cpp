/*
 * Tests the restore information file from the outside in: restoreInfoPath derives the file's name
 * from the program's path, parseRestoreInfo turns six lines from a stream into the offered name,
 * piece count, expected size and piece base, and ReadRestoreInfo does the same from a path while
 * bounding what it reads. Each test is table-driven, so a new case is one more row.
 */
#include "RestoreInfo.h"
#include "SplitSetFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <sys/stat.h>

namespace
{

// Only an all-lowercase or all-uppercase .exe at the very end of the name is replaced; a
// mixed-case .Exe, any other name, and an .exe inside a folder name just get .ini appended.
TEST(RestoreInfoPath, ReplacesExeOrAppendsIni)
{
    const struct {
        const char *program;
        const char *info;
    } cases[] = {
        {"/media/floppy/MEMO復元", "/media/floppy/MEMO復元.ini"},
        {"/media/floppy/MEMO復元.exe", "/media/floppy/MEMO復元.ini"},
        {"/media/floppy/MEMO復元.EXE", "/media/floppy/MEMO復元.ini"},
        {"/media/floppy/MEMO復元.Exe", "/media/floppy/MEMO復元.Exe.ini"},
        {"/opt/zuno/MENDO.OBJ", "/opt/zuno/MENDO.OBJ.ini"},
        {"/a.exe/MEMO", "/a.exe/MEMO.ini"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(restoreInfoPath(c.program), c.info) << c.program;
}

// When usable is false the other fields are never compared, so rows for rejected text leave them
// empty or zero.
struct ParseCase {
    const char *name;
    const char *text;
    bool usable;
    const char *offeredName;
    int count;
    std::uint64_t size;
    const char *base;
};

// The rows pin what makes a set usable: a positive count with blanks allowed around it, a size
// that fits 64 bits, and a piece base that is one plain name. The offered name is instead cut to
// its last part with control characters dropped, and falls back to the piece base when that leaves
// no name.
TEST(RestoreInfoParse, ReadsLinesOneTwoThreeAndSix)
{
    const ParseCase cases[] = {
        {"crlf lines as written by the split", "MEMO.TXT\r\n 3 \r\n2600000\r\n 32\r\n1997/05/23 14:27:26\r\nMEMO\r\n",
         true, "MEMO.TXT", 3, 2600000, "MEMO"},
        {"bare lf lines", "日本語.txt\n 1 \n0\n 32\n2024/01/02 03:04:05\n日本語\n", true, "日本語.txt", 1, 0, "日本語"},
        {"last line without line end keeps its last character", "A.B\r\n 2 \r\n10\r\n 32\r\nx\r\nAB", true, "A.B", 2,
         10, "AB"},
        {"size beyond 32 bits", "big.iso\r\n 3400 \r\n4400000000\r\n 32\r\nx\r\nbig\r\n", true, "big.iso", 3400,
         4400000000ULL, "big"},
        {"five lines only", "MEMO.TXT\r\n 3 \r\n100\r\n 32\r\nx\r\n", false, "", 0, 0, ""},
        {"count zero", "MEMO.TXT\r\n 0 \r\n100\r\n 32\r\nx\r\nMEMO\r\n", false, "", 0, 0, ""},
        {"count negative", "MEMO.TXT\r\n-2\r\n100\r\n 32\r\nx\r\nMEMO\r\n", false, "", 0, 0, ""},
        {"count not a number", "MEMO.TXT\r\nthree\r\n100\r\n 32\r\nx\r\nMEMO\r\n", false, "", 0, 0, ""},
        {"size not a number", "MEMO.TXT\r\n 3 \r\n\r\n 32\r\nx\r\nMEMO\r\n", false, "", 0, 0, ""},
        {"size overflows", "M\r\n 3 \r\n99999999999999999999999\r\n 32\r\nx\r\nM\r\n", false, "", 0, 0, ""},
        {"empty piece base", "MEMO.TXT\r\n 3 \r\n100\r\n 32\r\nx\r\n\r\n", false, "", 0, 0, ""},
        {"piece base in another folder", "MEMO.TXT\r\n 3 \r\n100\r\n 32\r\nx\r\n../etc/MEMO\r\n", false, "", 0, 0, ""},
        {"piece base naming the parent folder", "MEMO.TXT\r\n 3 \r\n100\r\n 32\r\nx\r\n..\r\n", false, "", 0, 0, ""},
        {"piece base with a control character", "MEMO.TXT\r\n 3 \r\n100\r\n 32\r\nx\r\nME\x1bMO\r\n", false, "", 0, 0,
         ""},
        // Line 1 only offers a name: folders in it never reach the save dialog.
        {"offered name climbing out", "../../x\r\n 1 \r\n5\r\n 32\r\nx\r\nx\r\n", true, "x", 1, 5, "x"},
        {"offered name absolute", "/etc/passwd\r\n 1 \r\n5\r\n 32\r\nx\r\nM\r\n", true, "passwd", 1, 5, "M"},
        {"offered name with Windows folders", "C:\\DOCS\\MEMO.TXT\r\n 1 \r\n5\r\n 32\r\nx\r\nMEMO\r\n", true,
         "MEMO.TXT", 1, 5, "MEMO"},
        {"offered name with control characters", "ME\tMO\x7f.TXT\r\n 1 \r\n5\r\n 32\r\nx\r\nMEMO\r\n", true, "MEMO.TXT",
         1, 5, "MEMO"},
        {"offered name that is a folder: the piece base", "../..\r\n 1 \r\n5\r\n 32\r\nx\r\nMEMO\r\n", true, "MEMO", 1,
         5, "MEMO"},
        {"offered name ending in a slash: the piece base", "x/\r\n 1 \r\n5\r\n 32\r\nx\r\nMEMO\r\n", true, "MEMO", 1, 5,
         "MEMO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        const auto info = parseRestoreInfo(in);
        // A mismatch ends the whole test here, since ASSERT returns from the test body, not just
        // from this row.
        ASSERT_EQ(info.has_value(), c.usable);
        if (!info)
            continue;
        EXPECT_EQ(info->offeredName, c.offeredName);
        EXPECT_EQ(info->pieceCount, c.count);
        EXPECT_EQ(info->expectedSize, c.size);
        EXPECT_EQ(info->pieceBase, c.base);
    }
}

// The cut keeps whole UTF-8 characters and discards the rest of the long line, so line two is
// still read as the count rather than as leftover bytes of line one.
TEST(RestoreInfoParse, LongLineIsCutAtACharacterBoundaryWithoutSpillingIntoTheNext)
{
    // 100 three-byte characters: 300 bytes, cut to 84 whole characters (252 bytes <= 254).
    std::string longName;
    for (int i = 0; i < 100; ++i)
        longName += "あ";
    std::istringstream in(longName + "\r\n 2 \r\n10\r\n 32\r\nx\r\nAB\r\n");
    const auto info = parseRestoreInfo(in);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->offeredName, longName.substr(0, 252));
    EXPECT_EQ(info->pieceCount, 2);
    EXPECT_EQ(info->pieceBase, "AB");
}

// Every case must finish within a second, so a FIFO without a writer or /dev/zero has to be
// refused or cut short rather than read until it ends.
TEST(ReadRestoreInfo, ReadsOnlyTheBeginningOfARegularFileAndNeverWaits)
{
    SplitSetFolder folder;
    const std::string good = "MEMO.TXT\r\n 2 \r\n10\r\n 32\r\nx\r\nMEMO\r\n";
    SplitSetFolder::writeFile(folder.path("good.ini"), good);
    SplitSetFolder::writeFile(folder.path("trailing.ini"), good + std::string(1 << 20, 'z'));
    // The same megabyte placed before the six lines makes the set unusable, which shows the read
    // is bounded by size, not by a count of lines.
    SplitSetFolder::writeFile(folder.path("endless-line.ini"), std::string(1 << 20, 'a') + "\r\n" + good);
    // A named pipe that no one writes to; opening it for reading in blocking mode waits until a
    // writer appears, so the one-second check catches a reader that does.
    ASSERT_EQ(::mkfifo(folder.path("fifo.ini").c_str(), 0600), 0);
    folder.makeFolder("folder.ini");

    const struct {
        const char *name;
        std::string path;
        bool usable;
    } cases[] = {
        {"a set's file", folder.path("good.ini"), true},
        {"anything after the six lines is not read", folder.path("trailing.ini"), true},
        {"a first line of a megabyte: the lines are not within the part read", folder.path("endless-line.ini"), false},
        {"a FIFO with no writer", folder.path("fifo.ini"), false},
        {"a folder", folder.path("folder.ini"), false},
        {"a device without end", "/dev/zero", false},
        {"missing", folder.path("missing.ini"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const auto info = ReadRestoreInfo(c.path);
        // steady_clock keeps the check from being upset by changes to the wall clock.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        ASSERT_EQ(info.has_value(), c.usable);
        if (info) {
            EXPECT_EQ(info->offeredName, "MEMO.TXT");
            EXPECT_EQ(info->pieceCount, 2);
        }
    }
}

} // namespace
