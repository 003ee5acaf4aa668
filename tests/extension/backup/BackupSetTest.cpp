// The set file BACKUPn.ZBD: its exact lines, loading with and without faults, CP932 files, and a
// save that fails leaving the previous file whole.
#include "extension/backup/core/BackupSet.h"

#include "BackupTestSupport.h"

#include <QTemporaryDir>

namespace zuno::test
{

// Each test writes its set file into its own temporary folder under the name for set 2.
class BackupSetFileTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(BackupSetFile::fileName(2)); }
    // The bytes go to disk unchanged, so tests can feed damaged or CP932 contents exactly.
    void writeRaw(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(BackupSetFileTest, FileNamesFollowTheSetNumber)
{
    EXPECT_EQ(BackupSetFile::fileName(1), QStringLiteral("BACKUP1.ZBD"));
    EXPECT_EQ(BackupSetFile::fileName(3), QStringLiteral("BACKUP3.ZBD"));
}

TEST_F(BackupSetFileTest, EmptyListIsMinusOneWithNoPairsAndLoadsEmpty)
{
    ASSERT_EQ(BackupSetFile::save(path(), BackupSet{QStringLiteral("/media/usb"), {}}),
              BackupSetFile::SaveResult::Saved);
    // With no entries the last index is written as "-1" and no pairs follow; each line is quoted
    // and ends with CRLF.
    EXPECT_EQ(readFile(path()), QByteArray("\"/media/usb\"\r\n\"-1\"\r\n"));

    BackupSet loaded;
    EXPECT_EQ(BackupSetFile::load(path(), loaded), BackupSetFile::LoadResult::Loaded);
    EXPECT_EQ(loaded.destination, QStringLiteral("/media/usb"));
    EXPECT_TRUE(loaded.entries.isEmpty());
}

TEST_F(BackupSetFileTest, ThreeEntriesGiveBlankTwoAndSixLinesInListOrderAndLoadBack)
{
    const BackupSet set{QString(),
                        {{QStringLiteral("/home/u/Docs"), BackupKind::Folder},
                         {QStringLiteral("/home/u/a.b.txt"), QStringLiteral("b.txt")},
                         {QStringLiteral("/home/u/メモ, 2 件"), QStringLiteral("/home/u/メモ, 2 件")}}};
    ASSERT_EQ(BackupSetFile::save(path(), set), BackupSetFile::SaveResult::Saved);
    // Three entries give last index 2 written as " 2", followed by one path line and one kind line
    // per entry; commas and spaces stay inside the quotes, and an empty destination is written as
    // an empty quoted line.
    EXPECT_EQ(readFile(path()), QStringLiteral("\"\"\r\n\" 2\"\r\n"
                                               "\"/home/u/Docs\"\r\n\"ﾌｫﾙﾀﾞ-\"\r\n"
                                               "\"/home/u/a.b.txt\"\r\n\"b.txt\"\r\n"
                                               "\"/home/u/メモ, 2 件\"\r\n\"/home/u/メモ, 2 件\"\r\n")
                                    .toUtf8());

    BackupSet loaded;
    EXPECT_EQ(BackupSetFile::load(path(), loaded), BackupSetFile::LoadResult::Loaded);
    EXPECT_EQ(loaded.destination, QString());
    EXPECT_EQ(loaded.entries, set.entries);
}

// For a file, a.b.txt gives "b.txt", my.dir/a gives "dir/a" because the first dot is in the folder
// name, and README with no dot gives the whole path; a folder always gets the folder text.
TEST_F(BackupSetFileTest, KindIsFolderOrTheTextAfterTheFirstDotOfTheWholePath)
{
    struct Case {
        const char *path;
        bool folder;
        const char *kind;
    };
    const Case cases[] = {
        {"/home/u/Docs", true, "ﾌｫﾙﾀﾞ-"},
        {"/home/u/my.dir", true, "ﾌｫﾙﾀﾞ-"},
        {"/home/u/a.b.txt", false, "b.txt"},
        {"/home/u/my.dir/a", false, "dir/a"},
        {"/home/u/README", false, "/home/u/README"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackupKind::of(QString::fromUtf8(c.path), c.folder), QString::fromUtf8(c.kind)) << c.path;
}

TEST_F(BackupSetFileTest, LoadAppendsToWhatIsThere)
{
    // Last index 0 means one pair.
    writeRaw("\"/dest\"\r\n\" 0\"\r\n\"/b\"\r\n\"/b\"\r\n");
    BackupSet set{QStringLiteral("/old"), {{QStringLiteral("/a"), QStringLiteral("/a")}}};
    // Loading replaces the destination but appends to the entries, so the one entry already there
    // plus the one read gives two.
    EXPECT_EQ(BackupSetFile::load(path(), set), BackupSetFile::LoadResult::Loaded);
    EXPECT_EQ(set.destination, QStringLiteral("/dest"));
    ASSERT_EQ(set.entries.size(), 2);
    EXPECT_EQ(set.entries.at(1).path, QStringLiteral("/b"));
}

TEST_F(BackupSetFileTest, DamagedFilesKeepWhatWasReadBeforeTheFault)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *destination;
        qsizetype entries;
    };
    // The cases cover nothing to read, no last index, a last index that is not a number, and only
    // one full pair out of three, which keeps that one entry.
    const Case cases[] = {
        {"empty file", "", "", 0},
        {"no last index", "\"/dest\"\r\n", "/dest", 0},
        {"last index not a number", "\"/dest\"\r\n\"two\"\r\n\"/a\"\r\n\"/a\"\r\n", "/dest", 0},
        {"pairs missing", "\"/dest\"\r\n\" 2\"\r\n\"/a\"\r\n\"ﾌｫﾙﾀﾞ-\"\r\n\"/b\"\r\n", "/dest", 1},
    };
    for (const Case &c : cases) {
        writeRaw(c.bytes);
        BackupSet set;
        EXPECT_EQ(BackupSetFile::load(path(), set), BackupSetFile::LoadResult::Damaged) << c.name;
        EXPECT_EQ(set.destination, QString::fromUtf8(c.destination)) << c.name;
        EXPECT_EQ(set.entries.size(), c.entries) << c.name;
    }
}

TEST_F(BackupSetFileTest, MissingFileCannotBeOpened)
{
    BackupSet set;
    EXPECT_EQ(BackupSetFile::load(path(), set), BackupSetFile::LoadResult::OpenFailed);
    // A missing file leaves the set as it was, with its destination still empty.
    EXPECT_EQ(set.destination, QString());
}

TEST_F(BackupSetFileTest, Cp932FilesOfTheWindowsProgramLoad)
{
    // "D:\データ", one folder entry "C:\メモ" written in Shift-JIS with its half-width kind.
    writeRaw("\"D:\\\x83\x66\x81\x5b\x83\x5e\"\r\n\" 0\"\r\n\"C:\\\x83\x81\x83\x82\"\r\n\"\xcc\xab\xd9\xc0\xde-\"\r\n");
    BackupSet set;
    ASSERT_EQ(BackupSetFile::load(path(), set), BackupSetFile::LoadResult::Loaded);
    EXPECT_EQ(set.destination, QStringLiteral("D:\\データ"));
    ASSERT_EQ(set.entries.size(), 1);
    EXPECT_EQ(set.entries.at(0).path, QStringLiteral("C:\\メモ"));
    // The decoded kind text is taken as the folder kind, not as file text.
    EXPECT_EQ(set.entries.at(0).kind, BackupKind::Folder);
}

TEST_F(BackupSetFileTest, FailedSaveLeavesThePreviousFileWhole)
{
    const BackupSet old{QStringLiteral("/old"), {{QStringLiteral("/a"), QStringLiteral("/a")}}};
    ASSERT_EQ(BackupSetFile::save(path(), old), BackupSetFile::SaveResult::Saved);
    const QByteArray before = readFile(path());

    BackupSet big{QStringLiteral("/new"), {}};
    // 2000 entries give a file far larger than the 4 KiB the child may write, so the save must
    // fail while writing.
    for (int i = 0; i < 2000; ++i)
        big.entries.append({QStringLiteral("/some/long/source/path/number/%1").arg(i), BackupKind::Folder});
    // A full disk: the child cannot write more than 4 KiB into any file.
    const int code = runWithFileSizeLimit(
        4096, [&] { return BackupSetFile::save(path(), big) == BackupSetFile::SaveResult::WriteFailed ? 0 : 1; });
    EXPECT_EQ(code, 0);
    // The previous bytes are whole, and only the set file itself is in the folder, hidden files
    // included, so no temporary file is left behind.
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{BackupSetFile::fileName(2)});

    // A folder that does not exist gives OpenFailed rather than WriteFailed.
    EXPECT_EQ(BackupSetFile::save(dir.filePath(QStringLiteral("gone/BACKUP1.ZBD")), old),
              BackupSetFile::SaveResult::OpenFailed);
}

} // namespace zuno::test
