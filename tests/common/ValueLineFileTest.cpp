#include "common/ValueLineFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zuno;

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
    EXPECT_EQ(writer.bytes(), QByteArray("\" 20\"\r\n\"\"\r\n\"") + QStringLiteral("メモ帳").toUtf8() + "\"\r\n");
}

TEST(ValueLineReader, ReadsValuesWithEitherLineEnd)
{
    for (const QByteArray &bytes : {QByteArray("\"a\"\r\n\"\"\r\n\" False\"\r\n"),
                                    QByteArray("\"a\"\n\"\"\n\" False\""), QByteArray("\"a\"\r\n\"\"\r\n\" False\"")}) {
        ValueLineReader reader = ValueLineReader::fromBytes(bytes);
        EXPECT_EQ(reader.next(), QStringLiteral("a"));
        EXPECT_EQ(reader.next(), QString());
        EXPECT_EQ(reader.next(), QStringLiteral(" False"));
        EXPECT_TRUE(reader.atEnd());
        EXPECT_FALSE(reader.next().has_value());
    }
}

TEST(ValueLineReader, EmptyFileHasNoValuesAndUnquotedLinesAreKeptWhole)
{
    EXPECT_TRUE(ValueLineReader::fromBytes(QByteArray()).atEnd());
    ValueLineReader reader = ValueLineReader::fromBytes("plain text\r\n\"half\r\n");
    EXPECT_EQ(reader.next(), QStringLiteral("plain text"));
    EXPECT_EQ(reader.next(), QStringLiteral("\"half"));
}

TEST(ValueLineReader, ReadsCp932FilesFromTheWindowsPrograms)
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
    EXPECT_FALSE(ValueLineReader::open(dir.path()).has_value());
}

TEST(AtomicSave, RoundTripsAndReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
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

TEST(AtomicSave, FailedSaveKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
    writeBytes(path, "\"old\"\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    ValueLineWriter writer;
    writer.add(QStringLiteral("new"));
    EXPECT_NE(writer.save(path), ValueLineWriter::SaveResult::Saved);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(readAll(path), QByteArray("\"old\"\r\n"));
}

TEST(AtomicSave, MissingFolderFailsToOpen)
{
    QTemporaryDir dir;
    ValueLineWriter writer;
    writer.add(QStringLiteral("x"));
    EXPECT_EQ(writer.save(dir.filePath(QStringLiteral("no/such/zuno.prg"))), ValueLineWriter::SaveResult::OpenFailed);
}

TEST(AtomicSave, WriteFailureKeepsTheOldFile)
{
    // A file size limit makes the write fail part way, as a full disk does, even for root.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zuno.prg"));
    writeBytes(path, "\"old\"\r\n");
    struct rlimit saved {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = replaceFileAtomically(path, QByteArray(1 << 16, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, ValueLineWriter::SaveResult::WriteFailed);
    EXPECT_EQ(readAll(path), QByteArray("\"old\"\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
