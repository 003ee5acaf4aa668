// The link reader and the word check on real files.
#include "KorvalTestSupport.h"
#include "MemoryBudget.h"
#include "korval.h"

#include <cstring>

using namespace korvaltest;

namespace
{

class KorvalLinkAndWordTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Counted after the folder exists. TearDown compares the count before the folder is
        // removed, so a call that leaves a descriptor open fails its test.
        m_descriptors = openDescriptors();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_descriptors, openDescriptors());
        TempFolderTest::TearDown();
    }

    // Built from the string's length, so NUL bytes inside the data reach the file.
    static Bytes bytes(const std::string &text) { return Bytes(text.begin(), text.end()); }

    int m_descriptors = 0;
};

TEST_F(KorvalLinkAndWordTest, LinkPathIsTakenFromTheEndOfTheData)
{
    // 1024 letters, then a NUL and a path that lies past the 1024 bytes that are read; of those
    // 1024 letters, 1023 come back.
    const std::string longData = std::string(1024, 'a') + std::string("\0C:\\X", 5);
    const struct {
        std::string data;
        const char *tail;
        std::string expected;
    } cases[] = {
        {std::string("L\0\0\0junk\0C:\\DIR\\SUB", 19), "tail", "C:\\DIR\\SUB/tail"},
        {std::string("xxD:\\A", 6), "t", "D:\\A/t"},
        {std::string("/home/u/docs\0more\0", 18), "tail", "/home/u/docs/tail"},
        {std::string("abc\0/srv/data", 13), "f.txt", "/srv/data/f.txt"},
        {std::string("X:", 2), "t", "X:/t"},
        {std::string("Q", 1), "t", "Q/t"},
        {std::string(), "t", "/t"},
        {longData, "t", std::string(1023, 'a') + "/t"}, // only the first 1024 bytes are read
    };
    for (const auto &c : cases) {
        writeBytes(path("link.lnk"), bytes(c.data));
        // Filled with Z and sized beyond the longest result, so a missing terminator shows up as
        // trailing Z in the string compared below.
        std::vector<char> out(1024 + std::strlen(c.tail) + 2, 'Z');
        GetLinkFileFullPath(path("link.lnk").c_str(), c.tail, out.data());
        EXPECT_EQ(c.expected, std::string(out.data())) << c.expected;
    }
}

TEST_F(KorvalLinkAndWordTest, MissingLinkGivesOneQuestionMark)
{
    char out[8] = {'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', '\0'};
    GetLinkFileFullPath(path("missing.lnk").c_str(), "t", out);
    // Only the first byte changes: the call writes no terminator after the question mark, so the
    // NUL at out[7] ends the string.
    EXPECT_STREQ("?ZZZZZZ", out);
}

TEST_F(KorvalLinkAndWordTest, WordCheck)
{
    // Flag 1 upper-cases the file text and leaves the word as given, so WORLD matches and world
    // does not; flag 0 compares the bytes as they are. An empty word is found even in an empty
    // file.
    const struct {
        std::string content;
        const char *word;
        int flag;
        int result;
    } cases[] = {
        {"hello world", "world", 0, 1},
        {"hello world", "WORLD", 0, 0},
        {"hello world", "WORLD", 1, 1},
        {"hello world", "world", 1, 0},
        {"日本語 text", "日本語 TEXT", 1, 1}, // multi-byte characters stay as they are
        {"", "", 0, 1},
        {"", "x", 0, 0},
        {"", "", 1, 1},
        {std::string("abc\0target", 10), "target", 0, 0}, // the text ends at the first NUL
        {std::string("abc\0target", 10), "ABC", 1, 1},
    };
    for (const auto &c : cases) {
        writeBytes(path("file.txt"), bytes(c.content));
        EXPECT_EQ(c.result, IncludeWordCheck(path("file.txt").c_str(), c.word, c.flag)) << c.word << " " << c.flag;
    }
    // A file that cannot be opened gives -1 with either flag.
    EXPECT_EQ(-1, IncludeWordCheck(path("missing.txt").c_str(), "x", 0));
    EXPECT_EQ(-1, IncludeWordCheck(path("missing.txt").c_str(), "x", 1));
}

TEST_F(KorvalLinkAndWordTest, WordCheckReadsInChunks)
{
    // With the upper-case flag the file is read 65535 bytes at a time; without it, whole.
    auto fileWithWordAt = [this](size_t offset, size_t nulAt) {
        Bytes content(100000, 'x');
        std::memcpy(content.data() + offset, "needle", 6);
        if (nulAt)
            content[nulAt] = 0;
        writeBytes(path("big.txt"), content);
    };
    // needle fills bytes 65532 to 65537, so it straddles the 65535-byte boundary: the chunked read
    // misses it, the whole read finds it.
    fileWithWordAt(65532, 0); // across the first chunk's end
    EXPECT_EQ(0, IncludeWordCheck(path("big.txt").c_str(), "NEEDLE", 1));
    EXPECT_EQ(1, IncludeWordCheck(path("big.txt").c_str(), "needle", 0));
    // The word at 70000 lies in the second chunk, which the NUL at 10 does not reach; the whole
    // read stops at byte 10.
    fileWithWordAt(70000, 10); // a NUL early in the first chunk ends only that chunk's text
    EXPECT_EQ(1, IncludeWordCheck(path("big.txt").c_str(), "NEEDLE", 1));
    EXPECT_EQ(0, IncludeWordCheck(path("big.txt").c_str(), "needle", 0));
}

TEST_F(KorvalLinkAndWordTest, WordCheckStepsDownWhenMemoryIsShort)
{
    Bytes content(250000, 'x');
    std::memcpy(content.data() + 120000, "needle", 6); // in the third 50 000-byte chunk
    std::memcpy(content.data() + 99997, "spike", 5);   // across the second chunk's end
    writeBytes(path("big.txt"), content);
    {
        // Under this limit the test expects the search to go in 50 000-byte pieces, which the word
        // positions above rely on.
        korval::testing::ScopedAllocationLimit limit(60000);
        EXPECT_EQ(1, IncludeWordCheck(path("big.txt").c_str(), "needle", 0));
        // spike fills bytes 99997 to 100001 and crosses a piece boundary, so it is missed; without
        // the limit it is found.
        EXPECT_EQ(0, IncludeWordCheck(path("big.txt").c_str(), "spike", 0));
    }
    EXPECT_EQ(1, IncludeWordCheck(path("big.txt").c_str(), "spike", 0));
    {
        korval::testing::ScopedAllocationLimit limit(5000);
        // With a 5000 limit both flags give -2, the 65535-byte chunk of the flag-1 path included.
        EXPECT_EQ(-2, IncludeWordCheck(path("big.txt").c_str(), "needle", 1));
        EXPECT_EQ(-2, IncludeWordCheck(path("big.txt").c_str(), "needle", 0));
    }
    {
        // 200 000, 100 000, then nothing is left to try.
        writeBytes(path("two.txt"), Bytes(200000, 'y'));
        korval::testing::ScopedAllocationLimit limit(50000);
        EXPECT_EQ(-2, IncludeWordCheck(path("two.txt").c_str(), "y", 0));
    }
}

} // namespace
