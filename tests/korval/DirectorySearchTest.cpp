// The folder and file enumeration on a real folder: which entries are reported, in which order, with
// which attributes, sizes and date texts.
#include "DirectorySearch.h"
#include "KorvalTestSupport.h"
#include "korval.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>

using namespace korvaltest;

namespace
{

// The folder holds two visible folders, a dot folder, files whose extensions differ in case, an
// empty file, a read-only file, a dot file and a fifo.
class KorvalDirectorySearchTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        for (const char *folder : {"alpha", "beta.d", ".hidden"})
            ASSERT_EQ(0, ::mkdir(path(folder).c_str(), 0755));
        writeText(path("a.txt"), "12345");
        writeText(path("b.TXT"), "1234567");
        writeText(path("noext"), "");
        writeText(path("ro.txt"), "readonly");
        ASSERT_EQ(0, ::chmod(path("ro.txt").c_str(), 0444));
        writeText(path(".dotfile"), "dot");
        ASSERT_EQ(0, ::mkfifo(path("fifo").c_str(), 0644));
        // Any open search is ended before the descriptor count is taken, so TearDown can check
        // that no search left a descriptor open.
        DirFindKill();
        m_descriptors = openDescriptors();
    }
    void TearDown() override
    {
        DirFindKill();
        EXPECT_EQ(m_descriptors, openDescriptors());
        TempFolderTest::TearDown();
    }

    std::vector<std::string> folders(const std::string &pattern, int &first)
    {
        std::vector<std::string> names;
        char name[260];
        // A return of 1 means the first entry is a folder to report, 0 means it was skipped (as
        // "." is), and -1 means nothing matched; DirFindN then yields names while it returns 1.
        first = DirFind(pattern.c_str(), name);
        if (first == 1)
            names.push_back(name);
        while (DirFindN(name) == 1)
            names.push_back(name);
        return names;
    }

    // Every accepted file, FileFind's first one included when it is accepted.
    std::vector<std::pair<std::string, int>> files(const std::string &pattern, int32_t mask)
    {
        std::vector<std::pair<std::string, int>> found;
        char name[260];
        char date[25];
        // FileFind and FileFindN return the size, or -1 when the entry is not accepted or none is
        // left. A rejected first entry still leaves the search open, so FileFindN goes on from
        // there.
        int size = FileFind(pattern.c_str(), name, date, mask);
        if (size != -1)
            found.emplace_back(name, size);
        while ((size = FileFindN(name, date, mask)) != -1)
            found.emplace_back(name, size);
        return found;
    }

    int m_descriptors = 0;
};

TEST_F(KorvalDirectorySearchTest, FoldersAreReportedOnceWithoutDotNames)
{
    for (const char *pattern : {"/*.*", "/*"}) {
        int first = 99;
        // Files, ".", ".." and ".hidden" are never listed. first is 0 because the first entry met
        // is ".".
        EXPECT_EQ((std::vector<std::string>{"alpha", "beta.d"}), folders(m_folder + pattern, first)) << pattern;
        EXPECT_EQ(0, first) << "the first entry is \".\"";
    }
    int first = 99;
    // A pattern naming a folder directly returns 1 with that folder; naming a file returns 0 and
    // nothing follows.
    EXPECT_EQ((std::vector<std::string>{"alpha"}), folders(path("alpha"), first));
    EXPECT_EQ(1, first);
    EXPECT_TRUE(folders(path("a.txt"), first).empty());
    EXPECT_EQ(0, first);
}

TEST_F(KorvalDirectorySearchTest, NothingMatching)
{
    char name[260] = "unchanged";
    char date[25];
    // With no match, DirFind returns -1 and leaves name untouched. No search is then open, so
    // DirFindN gives 0 and DirFindKill -1. A missing parent folder and a trailing slash also give
    // -1.
    EXPECT_EQ(-1, DirFind(path("zzz*").c_str(), name));
    EXPECT_EQ(0, DirFindN(name));
    EXPECT_EQ(-1, DirFindKill());
    EXPECT_EQ(-1, FileFind(path("zzz*").c_str(), name, date, 255));
    EXPECT_EQ(-1, FileFindN(name, date, 255));
    EXPECT_EQ(-1, DirFind(path("no/such/*.*").c_str(), name));
    EXPECT_EQ(-1, DirFind((m_folder + "/").c_str(), name));
    EXPECT_STREQ("unchanged", name);
}

TEST_F(KorvalDirectorySearchTest, KillEndsTheSearch)
{
    char name[260];
    char date[25];
    EXPECT_EQ(0, DirFind(path("*.*").c_str(), name));
    // DirFindKill returns 0 when it ends an open search and -1 when there is none.
    EXPECT_EQ(0, DirFindKill());
    EXPECT_EQ(0, DirFindN(name));
    EXPECT_EQ(-1, DirFindKill());
    EXPECT_EQ(-1, FileFind(path("*").c_str(), name, date, 32));
    EXPECT_EQ(0, DirFindKill()) << "a rejected first entry leaves the search open";
}

TEST_F(KorvalDirectorySearchTest, AttributeMaskDecidesWhichFilesCount)
{
    using Found = std::vector<std::pair<std::string, int>>;
    // Results are sorted by name, and the dot file never appears. Mask 32 and 33 accept every
    // regular file, 1 accepts only ro.txt, and 0, 2 and 16 accept none; the fifo is listed under
    // every mask.
    const struct {
        int32_t mask;
        Found expected;
    } cases[] = {
        {0, {{"fifo", 0}}},
        {32, {{"a.txt", 5}, {"b.TXT", 7}, {"fifo", 0}, {"noext", 0}, {"ro.txt", 8}}},
        {1, {{"fifo", 0}, {"ro.txt", 8}}},
        {33, {{"a.txt", 5}, {"b.TXT", 7}, {"fifo", 0}, {"noext", 0}, {"ro.txt", 8}}},
        {2, {{"fifo", 0}}},
        {16, {{"fifo", 0}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, files(m_folder + "/*.*", c.mask)) << c.mask;
}

TEST_F(KorvalDirectorySearchTest, PatternsMatchLikeTheFileSearch)
{
    using Found = std::vector<std::pair<std::string, int>>;
    // "*.txt" does not match b.TXT, so matching is case-sensitive, and "?" stands for one
    // character.
    EXPECT_EQ((Found{{"a.txt", 5}, {"ro.txt", 8}}), files(path("*.txt"), 33));
    EXPECT_EQ((Found{{"b.TXT", 7}}), files(path("?.TXT"), 33));
    EXPECT_EQ((Found{{"noext", 0}}), files(path("noext"), 32));

    const std::string here = m_folder;
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    // A relative pattern is resolved against the current folder. The old folder is restored before
    // anything is checked, so a failed check cannot leave the process elsewhere.
    ASSERT_EQ(0, ::chdir(here.c_str()));
    const Found relative = files("a.*", 32);
    ASSERT_EQ(0, ::chdir(previous));
    EXPECT_EQ((Found{{"a.txt", 5}}), relative);
}

TEST_F(KorvalDirectorySearchTest, LargeFilesNeverEndTheListing)
{
    // Sparse files around the 32-bit edges; a small file after them must still be listed.
    ASSERT_EQ(0, ::mkdir(path("big").c_str(), 0755));
    // Every size from 2^31 - 1 upward is reported as 2147483647, and the 3-byte file that comes
    // after them shows that a big size does not end the listing.
    const struct {
        const char *name;
        off_t size;
        int reported;
    } cases[] = {
        {"a-2GiB-1", off_t(2147483647), 2147483647},
        {"b-2GiB", off_t(2147483648LL), 2147483647},
        {"c-4GiB-1", off_t(4294967295LL), 2147483647},
        {"d-4GiB", off_t(4294967296LL), 2147483647},
        {"e-small", off_t(3), 3},
    };
    for (const auto &c : cases) {
        const int fd = ::open(path(std::string("big/") + c.name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(0, ::ftruncate(fd, c.size));
        ::close(fd);
    }
    std::vector<std::pair<std::string, int>> expected;
    for (const auto &c : cases)
        expected.emplace_back(c.name, c.reported);
    EXPECT_EQ(expected, files(path("big/*"), 32));
    // A listing that runs to its end closes the search, so there is nothing left for DirFindKill
    // to end.
    EXPECT_EQ(-1, DirFindKill()) << "the listing ran to its end and closed the search";

    // Each as the first match too.
    char name[260];
    char date[25];
    for (const auto &c : cases) {
        // Named directly, each file gives its reported size; FileFindN then finds nothing, and the
        // search is already closed.
        EXPECT_EQ(c.reported, FileFind(path(std::string("big/") + c.name).c_str(), name, date, 32)) << c.name;
        EXPECT_EQ(-1, FileFindN(name, date, 32));
        EXPECT_EQ(-1, DirFindKill());
    }
}

TEST_F(KorvalDirectorySearchTest, LinksCountAsWhatTheyLeadTo)
{
    ASSERT_EQ(0, ::symlink("alpha", path("to-alpha").c_str()));
    ASSERT_EQ(0, ::symlink("a.txt", path("to-a").c_str()));
    ASSERT_EQ(0, ::symlink("missing", path("to-nothing").c_str()));
    int first = 99;
    // Links are judged by their targets, so to-alpha is listed as a folder.
    EXPECT_EQ((std::vector<std::string>{"alpha", "beta.d", "to-alpha"}), folders(m_folder + "/*", first));
    using Found = std::vector<std::pair<std::string, int>>;
    // to-a reports its target's 5 bytes, while the dangling link reports its own size, 7, the
    // length of "missing".
    EXPECT_EQ((Found{{"to-a", 5}, {"to-nothing", 7}}), files(path("to-*"), 32))
        << "a dangling link is listed as itself";
}

class KorvalDateTextTest : public KorvalDirectorySearchTest
{
  protected:
    // TZ is set to nine hours ahead of UTC so the date texts do not depend on the machine.
    // TearDown puts back the earlier value, or unsets TZ if it was unset.
    void SetUp() override
    {
        KorvalDirectorySearchTest::SetUp();
        const char *old = std::getenv("TZ");
        m_oldTz = old ? old : "";
        m_hadTz = old != nullptr;
        ::setenv("TZ", "JST-9", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            ::setenv("TZ", m_oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        KorvalDirectorySearchTest::TearDown();
    }

    // Sets the last-write time to the given local (JST) time.
    void touch(const std::string &name, int year, int month, int day, int hour, int minute)
    {
        std::tm utc{};
        utc.tm_year = year - 1900;
        utc.tm_mon = month - 1;
        utc.tm_mday = day;
        utc.tm_hour = hour;
        utc.tm_min = minute;
        // timegm reads the fields as UTC, and taking 9 hours off gives the instant whose local
        // clock shows them: 1997-01-05 09:05 local is 00:05 UTC.
        const timespec when{::timegm(&utc) - 9 * 3600, 0};
        const timespec times[2] = {when, when};
        writeText(path(name), "dated");
        // The file must exist before its times are set; both the access and the modification time
        // get the same value.
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, path(name).c_str(), times, 0));
    }

    std::string m_oldTz;
    bool m_hadTz = false;
};

TEST_F(KorvalDateTextTest, DateTextOfFileFindAndFileFindN)
{
    touch("dated.txt", 1997, 1, 5, 9, 5);
    touch("late.txt", 2024, 12, 31, 23, 59);

    char name[260];
    char date[32];
    std::memset(date, 'X', sizeof date);
    EXPECT_EQ(5, FileFind(path("dated.txt").c_str(), name, date, 32));
    EXPECT_STREQ("dated.txt", name);
    // The day is padded with a space, while hour and minute are padded with zeros.
    EXPECT_EQ(std::string("1997/01/ 5 09:05"), std::string(date));
    EXPECT_EQ('X', date[17]) << "FileFind copies exactly 17 bytes";

    std::memset(date, 'X', sizeof date);
    // Mask 0 rejects a.txt, so FileFind gives -1, but the search stays open and FileFindN with
    // mask 32 goes on to dated.txt and late.txt, each holding 5 bytes.
    EXPECT_EQ(-1, FileFind(path("*.txt").c_str(), name, date, 0)); // a.txt is not accepted
    EXPECT_EQ(5, FileFindN(name, date, 32));
    EXPECT_STREQ("dated.txt", name);
    EXPECT_EQ(5, FileFindN(name, date, 32));
    EXPECT_STREQ("late.txt", name);
    EXPECT_EQ(std::string("2024/12/31 23:59"), std::string(date));
    EXPECT_EQ('X', date[17]);
}

TEST(KorvalDateText, UnknownTimeIsQuestionMarks)
{
    korval::FoundEntry entry;
    entry.hasWriteTime = false;
    // Without a write time the text is 24 question marks.
    EXPECT_EQ(std::string(24, '?'), korval::dateText(entry));
}

} // namespace
