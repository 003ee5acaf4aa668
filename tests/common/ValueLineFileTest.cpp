/*
 * Tests the one-value-per-line file format and its atomic save. The writer quotes each value and
 * ends it with CR LF. The reader accepts CR LF or LF, UTF-8 or code page 932, and a missing final
 * line break. A save must either replace the whole file or leave the old one unchanged, with no
 * temporary file left behind. This must hold for an unwritable folder, a missing folder, a full
 * tmpfs and a file-size limit, and a symlinked target must keep both its link and its permissions.
 */
#include "common/ValueLineFile.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zuno;

// Returns empty on any open failure, so a missing file compares as having no content.
static QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ValueLineWriter, WritesQuotedValuesWithCrLf)
{
    ValueLineWriter writer;
    writer.add(QStringLiteral(" 20"));
    writer.add(QString());
    writer.add(QStringLiteral("メモ帳"));
    // The leading blank of " 20" stays inside the quotes, and an empty value is written as two
    // quotes.
    EXPECT_EQ(writer.bytes(), QByteArray("\" 20\"\r\n\"\"\r\n\"") + QStringLiteral("メモ帳").toUtf8() + "\"\r\n");
}

TEST(ValueLineReader, ReadsValuesWithEitherLineEnd)
{
    // Three endings are tried: CR LF throughout, LF only with no final break, and CR LF with no
    // final break.
    for (const QByteArray &bytes : {QByteArray("\"a\"\r\n\"\"\r\n\" False\"\r\n"),
                                    QByteArray("\"a\"\n\"\"\n\" False\""), QByteArray("\"a\"\r\n\"\"\r\n\" False\"")}) {
        ValueLineReader reader = ValueLineReader::fromBytes(bytes);
        EXPECT_EQ(reader.next(), QStringLiteral("a"));
        EXPECT_EQ(reader.next(), QString());
        EXPECT_EQ(reader.next(), QStringLiteral(" False"));
        EXPECT_TRUE(reader.atEnd());
        // After the last value, next returns no value rather than an empty string, which is how a
        // reader tells the end from an empty field.
        EXPECT_FALSE(reader.next().has_value());
    }
}

TEST(ValueLineReader, EmptyFileHasNoValuesAndUnquotedLinesAreKeptWhole)
{
    EXPECT_TRUE(ValueLineReader::fromBytes(QByteArray()).atEnd());
    // A line not enclosed in quotes is returned as it stands, even one that starts with a lone
    // quote.
    ValueLineReader reader = ValueLineReader::fromBytes("plain text\r\n\"half\r\n");
    EXPECT_EQ(reader.next(), QStringLiteral("plain text"));
    EXPECT_EQ(reader.next(), QStringLiteral("\"half"));
}

TEST(ValueLineReader, ReadsCp932Files)
{
    // "メモ帳" in code page 932.
    const QByteArray cp932("\"\x83\x81\x83\x82\x92\xA0\"\r\n", 10);
    ValueLineReader reader = ValueLineReader::fromBytes(cp932);
    EXPECT_EQ(reader.next(), QStringLiteral("メモ帳"));
}

TEST(ValueLineReader, MissingFileOrFolderCannotBeOpened)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ValueLineReader::open(dir.filePath(QStringLiteral("none.prg"))).has_value());
    // A folder path fails to open as well as a missing file does.
    EXPECT_FALSE(ValueLineReader::open(dir.path()).has_value());
}

TEST(AtomicSave, RoundTripsAndReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
    // The old content is longer than the new, so the exact compare below shows the file was
    // replaced whole, with no old tail left.
    writeBytes(path, QByteArray(5000, 'x'));
    ValueLineWriter writer;
    writer.add(QStringLiteral("ズノ"));
    ASSERT_EQ(writer.save(path), ValueLineWriter::SaveResult::Saved);
    EXPECT_EQ(readAll(path), writer.bytes());
    auto reader = ValueLineReader::open(path);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->next(), QStringLiteral("ズノ"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicSave, UnwritableFolderKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
    writeBytes(path, "\"old\"\r\n");
    // 0555 removes write permission from the folder, so nothing can be created beside the target.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    // Root writes into any folder: the save runs in a child that gives up root first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit code 3 means the child could not give up root; the parent turns that into a skip.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        ValueLineWriter writer;
        writer.add(QStringLiteral("new"));
        // The exit code carries the result: 0 only when the save reports OpenFailed.
        _exit(writer.save(path) == ValueLineWriter::SaveResult::OpenFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write permission is restored before any assertion can return early, so QTemporaryDir can
    // still delete the folder.
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "no other user to become";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail to open";
    EXPECT_EQ(readAll(path), QByteArray("\"old\"\r\n"));
    // Only the old file is left: the failed save made no temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicSave, MissingFolderFailsToOpen)
{
    QTemporaryDir dir;
    ValueLineWriter writer;
    writer.add(QStringLiteral("x"));
    // Missing intermediate folders are not created, so the save fails at open.
    EXPECT_EQ(writer.save(dir.filePath(QStringLiteral("no/such/zuno.prg"))), ValueLineWriter::SaveResult::OpenFailed);
}

// A full disk at save time, two ways, for a payload under and one over any write buffer's size.
struct FullDiskCase {
    const char *name;
    bool tmpfs; // false: a file-size limit
    qsizetype payload;
};

// Makes each case show under its name in test output rather than as raw bytes.
void PrintTo(const FullDiskCase &c, std::ostream *out)
{
    *out << c.name;
}

class AtomicSaveFullDisk : public ::testing::TestWithParam<FullDiskCase>
{
};

TEST_P(AtomicSaveFullDisk, KeepsTheOldFileAndReportsTheFailure)
{
    const FullDiskCase &c = GetParam();
    QTemporaryDir plain;
    test::FullTmpfs tiny;
    // Mounting a tmpfs needs rights the test may not have. When it can't mount, only the tmpfs
    // cases are skipped; the size-limit cases still run.
    if (c.tmpfs && !tiny.mounted())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    const QString folder = c.tmpfs ? tiny.path() : plain.path();
    const QString path = folder + QStringLiteral("/zuno.prg");
    // The old content is 3004 bytes: a quote, 3000 'o', a quote, then CR LF.
    const QByteArray old = "\"" + QByteArray(3000, 'o') + "\"\r\n";
    writeBytes(path, old);
    // The tmpfs is filled after the old file is written, so the save has no room for a new copy.
    if (c.tmpfs)
        tiny.fill();
    // The listing is taken after the fill, so any file the fill made counts as expected.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);

    AtomicSaveResult result;
    {
        // A 100-byte file-size limit makes both payloads fail to write. On tmpfs the limit is
        // lifted and the full disk makes the write fail instead. The limit lasts only as long as
        // this scope, which holds just the save.
        test::FileSizeLimit limit(c.tmpfs ? RLIM_INFINITY : 100);
        ASSERT_TRUE(limit.active());
        result = replaceFileAtomically(path, QByteArray(c.payload, 'n'));
    }
    // Both ways must come back as WriteFailed, never as Saved with cut-off content.
    EXPECT_EQ(result, AtomicSaveResult::WriteFailed);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before); // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Payloads, AtomicSaveFullDisk,
                         ::testing::Values(FullDiskCase{"limit_1KB", false, 1024},
                                           FullDiskCase{"limit_64KB", false, 64 * 1024},
                                           FullDiskCase{"tmpfs_1KB", true, 1024},
                                           FullDiskCase{"tmpfs_64KB", true, 64 * 1024}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AtomicSave, KeepsTheFilesPermissionsAndALinkStaysALink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("ZunoEx.ini"));
    writeBytes(real, "old");
    // Mode 0600 is set on purpose, so the check below can show the mode carried over to the
    // replaced file.
    ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(real, link));
    // Saving through the link must write the file the link points to.
    ASSERT_EQ(replaceFileAtomically(link, "new"), AtomicSaveResult::Saved);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), QByteArray("new"));
    struct stat info {
    };
    ASSERT_EQ(stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Exactly the real file and the link remain.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(AtomicSave, LeftoversOfAnInterruptedSaveAreFoundAndRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
    // A leftover is the target's full name plus ".saving-" and exactly six letters or digits. The
    // names in the second list differ by suffix length, base name or a prefix, and must be kept.
    const QStringList leftovers = {"zuno.prg.saving-Ab12Cd", "zuno.prg.saving-zzzzzz"};
    const QStringList others = {"zuno.prg", "zuno.prg.backup", "zuno.prg.saving-Ab12Cd7", "zunorun.ini.saving-Ab12Cd",
                                "xzuno.prg.saving-Ab12Cd"};
    for (const QString &name : leftovers + others)
        writeBytes(dir.filePath(name), "x");

    // The found paths are sorted before the compare, so the test does not depend on their order.
    QStringList found = leftoverSavesOf(path);
    found.sort();
    EXPECT_EQ(found, (QStringList{dir.filePath(leftovers[0]), dir.filePath(leftovers[1])}));
    // The return value counts the files removed: here, the two leftovers.
    EXPECT_EQ(removeLeftoverSaves(path), 2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = others;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}
