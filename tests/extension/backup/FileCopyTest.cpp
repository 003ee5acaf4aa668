// The copy in its Linux meaning: content, permission bits and times kept; links inside trees copied
// as links; a failed or cancelled copy leaves the old destination whole and no temporary file; only
// regular files are copied, without ever blocking on a pipe; folders are made one level at a time.
#include "extension/backup/core/FileCopy.h"

#include "BackupTestSupport.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace zuno::test
{

using FileCopy::CopyResult;
using FileCopy::Links;

class FileCopyTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    QString at(const QString &rel) const { return dir.filePath(rel); }
    QByteArray bytes(const QString &rel) const { return native(at(rel)); }
};

TEST_F(FileCopyTest, CopyKeepsContentModeAndTimesAndReplacesAReadOnlyFile)
{
    QByteArray content;
    for (int i = 0; i < 300000; ++i)
        content.append(static_cast<char>(i * 7));
    writeFile(at("src/data.bin"), content, 0750, 1400000000, 987654321);
    writeFile(at("dst/data.bin"), "old", 0444);

    EXPECT_EQ(FileCopy::copyFile(bytes("src/data.bin"), bytes("dst/data.bin"), Links::Follow), CopyResult::Copied);
    EXPECT_EQ(describeTree(at("dst")), describeTree(at("src")));
    EXPECT_EQ(modeOf(at("dst/data.bin")), 0750u);
}

TEST_F(FileCopyTest, AttributesSeeFoldersReadOnlyAndHiddenAndNothingForMissingPaths)
{
    writeFile(at("f.txt"), "x", 0444);
    writeFile(at(".hidden"), "x", 0644);
    QDir().mkpath(at("folder"));
    EXPECT_EQ(FileCopy::attributes(at("f.txt")), 32 | 1);
    EXPECT_EQ(FileCopy::attributes(at(".hidden")), 32 | 2);
    EXPECT_TRUE(FileCopy::isFolder(FileCopy::attributes(at("folder"))));
    EXPECT_EQ(FileCopy::attributes(at("gone")), std::nullopt);

    const std::optional<FileCopy::Facts> facts = FileCopy::facts(bytes("f.txt"));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->size, 1);
    EXPECT_EQ(FileCopy::dateTimeText(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2))),
              QStringLiteral("2024/03/05 9:07:02"));
}

TEST_F(FileCopyTest, ClearingMakesOwnerWritableAndPutBackRestoresTheOldMode)
{
    writeFile(at("ro.txt"), "x", 0440);
    const FileCopy::SavedAttributes saved = FileCopy::clearAttributes(bytes("ro.txt"));
    EXPECT_EQ(modeOf(at("ro.txt")), 0640u);
    EXPECT_TRUE(FileCopy::putBack(bytes("ro.txt"), saved));
    EXPECT_EQ(modeOf(at("ro.txt")), 0440u);

    // Nothing there: nothing to clear, and putting back fails (the caller then says so).
    EXPECT_FALSE(FileCopy::putBack(bytes("gone"), FileCopy::clearAttributes(bytes("gone"))));

    // A link is never changed through: its target keeps its mode.
    writeFile(at("target.txt"), "x", 0444);
    ASSERT_EQ(::symlink("target.txt", native(at("link")).constData()), 0);
    EXPECT_TRUE(FileCopy::putBack(bytes("link"), FileCopy::clearAttributes(bytes("link"))));
    EXPECT_EQ(modeOf(at("target.txt")), 0444u);
}

TEST_F(FileCopyTest, LinksAreCopiedAsLinksInsideTreesAndFollowedOtherwise)
{
    writeFile(at("src/real.txt"), "real");
    ASSERT_EQ(::symlink("real.txt", native(at("src/to-file")).constData()), 0);
    ASSERT_EQ(::symlink("..", native(at("src/loop")).constData()), 0);
    QDir().mkpath(at("dst"));

    EXPECT_EQ(FileCopy::copyFile(bytes("src/to-file"), bytes("dst/to-file"), Links::CopyAsLink), CopyResult::Copied);
    EXPECT_EQ(QFileInfo(at("dst/to-file")).symLinkTarget(), at("dst/real.txt"));
    EXPECT_EQ(FileCopy::copyFile(bytes("src/loop"), bytes("dst/loop"), Links::CopyAsLink), CopyResult::Copied);
    EXPECT_TRUE(QFileInfo(at("dst/loop")).isSymLink());

    EXPECT_EQ(FileCopy::copyFile(bytes("src/to-file"), bytes("dst/followed"), Links::Follow), CopyResult::Copied);
    EXPECT_FALSE(QFileInfo(at("dst/followed")).isSymLink());
    EXPECT_EQ(readFile(at("dst/followed")), QByteArray("real"));

    // A listing never takes a link to a folder for a folder.
    const auto items = FileCopy::listFolder(bytes("src"));
    ASSERT_TRUE(items);
    for (const FileCopy::FolderItem &item : *items)
        EXPECT_FALSE(item.isFolder) << item.name.constData();
}

TEST_F(FileCopyTest, SourcesThatAreNotRegularFilesFailWithoutBlocking)
{
    QDir().mkpath(at("folder"));
    ASSERT_EQ(::mkfifo(native(at("pipe")).constData(), 0644), 0);
    writeFile(at("dst.txt"), "old");
    for (const char *source : {"folder", "pipe", "missing"}) {
        EXPECT_EQ(FileCopy::copyFile(bytes(QString::fromLatin1(source)), bytes("dst.txt"), Links::Follow),
                  CopyResult::Failed)
            << source;
        EXPECT_EQ(readFile(at("dst.txt")), QByteArray("old")) << source;
    }
    EXPECT_TRUE(temporaryFiles(dir.path()).isEmpty());
}

TEST_F(FileCopyTest, FailedAndCancelledCopiesLeaveTheOldDestinationAndNoTemporaryFile)
{
    writeFile(at("big.bin"), QByteArray(256 * 1024, 'n'));
    writeFile(at("dst/big.bin"), "the good old copy", 0600, 1300000000, 5);
    const QStringList before = describeTree(at("dst"));

    // A full disk: nothing larger than 64 KiB can be written.
    const int code = runWithFileSizeLimit(64 * 1024, [&] {
        return FileCopy::copyFile(bytes("big.bin"), bytes("dst/big.bin"), Links::Follow) == CopyResult::Failed ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(describeTree(at("dst")), before);

    int asked = 0;
    EXPECT_EQ(FileCopy::copyFile(bytes("big.bin"), bytes("dst/big.bin"), Links::Follow, [&] { return ++asked < 1; }),
              CopyResult::Cancelled);
    EXPECT_EQ(describeTree(at("dst")), before);

    // The destination is a folder: the copy fails and the folder stays.
    QDir().mkpath(at("dst/sub"));
    EXPECT_EQ(FileCopy::copyFile(bytes("big.bin"), bytes("dst/sub"), Links::Follow), CopyResult::Failed);
    EXPECT_TRUE(QFileInfo(at("dst/sub")).isDir());
    EXPECT_TRUE(temporaryFiles(dir.path()).isEmpty());
}

TEST_F(FileCopyTest, AMissingDestinationFolderIsNotCreated)
{
    writeFile(at("a.txt"), "a");
    EXPECT_EQ(FileCopy::copyFile(bytes("a.txt"), bytes("gone/a.txt"), Links::Follow), CopyResult::Failed);
    EXPECT_FALSE(FileCopy::makeFolder(bytes("gone/sub")));
    EXPECT_FALSE(QFileInfo::exists(at("gone")));
    EXPECT_TRUE(FileCopy::makeFolder(bytes("new")));
    EXPECT_FALSE(FileCopy::makeFolder(bytes("new")));
}

} // namespace zuno::test
