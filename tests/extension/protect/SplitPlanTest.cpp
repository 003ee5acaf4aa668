// The widget-free half of splitting: counts, names, the information file and the result boxes.
#include "extension/protect/core/SplitPlan.h"
#include "extension/protect/core/SplitSetFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zuno
{
namespace
{

using namespace SplitPlan;

// Every row fits diskCount = size / unit + 1 in whole numbers, so an exact multiple still counts
// one more disk: with 1 300 000 as the unit, 2 600 000 gives 2 + 1 = 3, 1 299 999 gives 0 + 1 = 1
// and 5 000 000 000 gives 3846 + 1 = 3847. An empty file still needs one disk, and the text form
// must read the same number.
TEST(SplitPlanTest, DiskCountsMatchThePiecesTheLibraryWrites)
{
    const struct {
        int64_t size;
        int32_t unit;
        int64_t disks;
    } cases[] = {
        {2500000, Unit14MB, 2}, {2600000, Unit14MB, 3}, {2500000, StartUnit, 3}, {2500000, Unit12MB, 3},
        {0, Unit14MB, 1},       {1299999, Unit14MB, 1}, {1300000, Unit14MB, 2},  {5000000000LL, Unit14MB, 3847},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(diskCount(c.size, c.unit), c.disks) << c.size << " / " << c.unit;
        EXPECT_EQ(diskCountText(c.size, c.unit), QString::number(c.disks));
    }
}

TEST(SplitPlanTest, NamesOfASetStayInTheChosenFolder)
{
    // The offered name keeps the source name up to its first "." and adds ".1", so "a.tar.gz"
    // gives "a.1", not "a.tar.1".
    EXPECT_EQ(offeredFileName(QStringLiteral("MEMO.TXT")), QStringLiteral("MEMO.1"));
    EXPECT_EQ(offeredFileName(QStringLiteral("a.tar.gz")), QStringLiteral("a.1"));
    EXPECT_EQ(offeredFileName(QStringLiteral("README")), QStringLiteral("1"));

    // baseOf cuts only within the file name and leaves dots in folder names alone, as the
    // "/home/a.b/v1.2" case shows; a file name with no dot gives no base at all.
    EXPECT_EQ(baseOf(QStringLiteral("/media/floppy/MEMO.1")), QStringLiteral("/media/floppy/MEMO"));
    EXPECT_EQ(baseOf(QStringLiteral("/home/a.b/v1.2/MEMO.1")), QStringLiteral("/home/a.b/v1.2/MEMO"));
    EXPECT_EQ(baseOf(QStringLiteral("/home/a.b/NODOT")), std::nullopt);
    // A set is listed in a fixed order: the restore program (base plus 復元), pieces .1 to .n, then
    // the information file, which is the program name plus ".ini".
    EXPECT_EQ(setPaths(QStringLiteral("/f/MEMO"), 3),
              (QStringList{QStringLiteral("/f/MEMO復元"), QStringLiteral("/f/MEMO.1"), QStringLiteral("/f/MEMO.2"),
                           QStringLiteral("/f/MEMO.3"), QStringLiteral("/f/MEMO復元.ini")}));
}

// Line by line: the source file name, the piece count with a space on each side, the size in
// bytes, the next number with one leading space, the time as yyyy/MM/dd hh:mm:ss, and only the
// last path part of the chosen base. Each line ends in CR LF and the whole is UTF-8.
TEST(SplitPlanTest, TheInformationFileHasSixUtf8LinesEndingInCrLf)
{
    const QByteArray bytes = informationFile(QStringLiteral("資料.TXT"), 12, 15000000, 33,
                                             QDateTime(QDate(2024, 1, 5), QTime(9, 5, 7)), QStringLiteral("/f/別名"));
    EXPECT_EQ(bytes, QStringLiteral("資料.TXT\r\n 12 \r\n15000000\r\n 33\r\n2024/01/05 09:05:07\r\n別名\r\n").toUtf8());
}

// Each library result maps to one box text and style; results 1 and 0 both give the disk 1 prompt,
// and among the failures only -1 uses style 0.
TEST(SplitPlanTest, ResultBoxesCarryTheirExactTexts)
{
    const struct {
        int result;
        const char *text;
        int style;
    } cases[] = {
        {-1,
         "コピーするためのバッファー領域がメモリー上に確保できません\r幾つかのソフトを終了してメモリーを確保して下さい",
         0},
        {-2, "読み込みファイルのオープンに失敗しました", 16},
        {-3, "書き込みファイルのオープンに失敗しました", 16},
        {-4, "読み込みファイルの読み込みに失敗しました", 16},
        {-5, "分割ファイルの書き込みに失敗しました", 16},
        {-6, "分割処理がキャンセルされました．", 16},
        {-10, "プログラムのバグによる致命的なエラーが発生しました", 16},
        {1, "No:1（一番最初）のディスクを入れて下さい！", 0},
        {0, "No:1（一番最初）のディスクを入れて下さい！", 0},
    };
    for (const auto &c : cases) {
        const Report report = separateReport(c.result);
        EXPECT_EQ(report.text, QString::fromUtf8(c.text)) << c.result;
        EXPECT_EQ(styleCode(report.style), c.style) << c.result;
    }
}

TEST(SplitSetFilesTest, WritesAreWholeOrLeaveTheOldFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("set復元.ini"));
    // A second write replaces the content of the first, and a target whose parent folder does not
    // exist gives CreateFailed rather than a new folder.
    ASSERT_EQ(SplitSetFiles::writeWholeFile(target, "first"), SplitSetFiles::WriteResult::Written);
    ASSERT_EQ(SplitSetFiles::writeWholeFile(target, "second"), SplitSetFiles::WriteResult::Written);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
    EXPECT_EQ(SplitSetFiles::writeWholeFile(dir.filePath(QStringLiteral("gone/x.ini")), "x"),
              SplitSetFiles::WriteResult::CreateFailed);

    // A link at the target is replaced by the file, never written through.
    const QString outside = dir.filePath(QStringLiteral("outside"));
    // The outside file is left empty, so any write through the link would show up in its size,
    // checked below.
    QFile(outside).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("link復元"));
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()), 0);
    const QString program = dir.filePath(QStringLiteral("program"));
    {
        QFile p(program);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("#!/bin/sh\n");
    }
    // Installing over the link must leave a regular file with mode 0755 in the link's place.
    ASSERT_TRUE(SplitSetFiles::installRestoreProgram(program, link));
    struct stat info {
    };
    ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    EXPECT_EQ(QFileInfo(outside).size(), 0);
    // A missing source and a folder as source both make the install fail, and no hidden ".zuno-"
    // temporary file may be left in the folder afterwards.
    EXPECT_FALSE(SplitSetFiles::installRestoreProgram(dir.filePath(QStringLiteral("missing")), link));
    EXPECT_FALSE(SplitSetFiles::installRestoreProgram(dir.path(), dir.filePath(QStringLiteral("x"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".zuno-")).size(), 0);

    EXPECT_TRUE(SplitSetFiles::sameFile(program, program));
    EXPECT_FALSE(SplitSetFiles::sameFile(program, outside));
    // Free space of a folder not made yet is that of its nearest existing folder.
    EXPECT_TRUE(SplitSetFiles::freeBytes(dir.filePath(QStringLiteral("not/yet"))).has_value());
}

} // namespace
} // namespace zuno
