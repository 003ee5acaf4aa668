// FileSeparateGo on real files, with a prompt handler standing in for the person at the disk prompt.
#include "FileSplitter.h"
#include "KorvalTestSupport.h"
#include "MemoryBudget.h"
#include "PromptHandler.h"
#include "korval.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace korvaltest;

namespace
{

// One box as the code under test showed it.
struct PromptRecord {
    std::string text;
    std::string title;
    int32_t style;
};

// The scripted person: answers in order (then OK), remembers every box, and may run an action
// before answering (to take a disk out, say).
struct Person {
    std::vector<PromptRecord> seen;
    std::vector<int32_t> answers;
    std::function<void(int)> beforeAnswer;
};
// The prompt handler is a plain function pointer with no context, so the person it speaks to is
// reached through this global; SetUp sets it and TearDown clears it.
Person *g_person = nullptr;

int32_t scriptedPrompt(const char *text, const char *title, int32_t style)
{
    g_person->seen.push_back({text, title, style});
    const size_t index = g_person->seen.size() - 1;
    if (g_person->beforeAnswer)
        g_person->beforeAnswer(int(index));
    // Boxes beyond the scripted answers get 1, which lets the split go on.
    return index < g_person->answers.size() ? g_person->answers[index] : 1;
}

class KorvalFileSplitterTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        g_person = &m_person;
        KorvalSetPromptHandler(&scriptedPrompt);
        // The descriptor count is taken after the handler is installed, so TearDown's check sees
        // only what the split itself left open.
        m_descriptors = openDescriptors();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_descriptors, openDescriptors()) << "a call left a file open";
        KorvalSetPromptHandler(nullptr);
        g_person = nullptr;
        TempFolderTest::TearDown();
    }

    int split(const Bytes &source, int32_t pieceSize)
    {
        writeBytes(path("source.bin"), source);
        // With the base "MEMO." the pieces are named MEMO.1, MEMO.2 and so on.
        return FileSeparateGo(path("source.bin").c_str(), path("MEMO.").c_str(), pieceSize);
    }

    Bytes joined(int pieces)
    {
        Bytes all;
        for (int p = 1; p <= pieces; ++p) {
            const Bytes piece = readBytes(path("MEMO." + std::to_string(p)));
            all.insert(all.end(), piece.begin(), piece.end());
        }
        return all;
    }

    Person m_person;
    int m_descriptors = 0;
};

TEST_F(KorvalFileSplitterTest, PiecesAndPrompts)
{
    const struct {
        size_t size;
        int32_t pieceSize;
        std::vector<size_t> pieces;
    } cases[] = {
        {2500000, 1300000, {1300000, 1200000}},
        {2600000, 1300000, {1300000, 1300000, 0}},
        {0, 1300000, {0}},
        {1, 1300000, {1}},
        {1300000, 1300000, {1300000, 0}},
        {25, 2, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
    };
    for (const auto &c : cases) {
        m_person = Person();
        const Bytes source = randomBytes(c.size, unsigned(c.size));
        const int result = split(source, c.pieceSize);
        // The return value is the number of pieces. A source that is an exact multiple of the
        // piece size gets an empty last piece: 2600000 in 1300000-byte pieces gives 1300000,
        // 1300000 and 0. An empty source gives one empty piece, and 25 bytes in 2-byte pieces give
        // twelve pieces of 2 and one of 1.
        ASSERT_EQ(int(c.pieces.size()), result) << c.size;
        for (size_t p = 0; p < c.pieces.size(); ++p)
            EXPECT_EQ(c.pieces[p], readBytes(path("MEMO." + std::to_string(p + 1))).size()) << c.size << " #" << p + 1;
        EXPECT_FALSE(exists(path("MEMO." + std::to_string(c.pieces.size() + 1))));
        EXPECT_TRUE(source == joined(result));
        // Every piece after the first is preceded by one box, numbered from No2, so there are
        // always one fewer boxes than pieces.
        ASSERT_EQ(c.pieces.size() - 1, m_person.seen.size()) << c.size;
        for (size_t i = 0; i < m_person.seen.size(); ++i) {
            EXPECT_EQ("No" + std::to_string(i + 2) + ":ディスクを入れて下さい！！", m_person.seen[i].text);
            EXPECT_EQ("分　割　中", m_person.seen[i].title);
            EXPECT_EQ(1, m_person.seen[i].style);
        }
        // The pieces are deleted so that the next case's check for an extra piece starts clean.
        for (int p = 1; p <= result; ++p)
            ::unlink(path("MEMO." + std::to_string(p)).c_str());
    }
}

TEST_F(KorvalFileSplitterTest, PieceNamesHaveNoLeadingZeros)
{
    // Ten 1-byte pieces plus an empty eleventh; the numbers count up in decimal with no padding.
    EXPECT_EQ(11, split(randomBytes(10, 3), 1));
    EXPECT_TRUE(exists(path("MEMO.10")));
    EXPECT_TRUE(exists(path("MEMO.11")));
    EXPECT_FALSE(exists(path("MEMO.01")));
}

TEST_F(KorvalFileSplitterTest, CancelAtTheThirdDiskKeepsTheFirstTwo)
{
    // The No2 box gets 1 and goes on; the No3 box gets 2 and cancels with -6, keeping the two
    // finished pieces and creating no third.
    m_person.answers = {1, 2};
    EXPECT_EQ(-6, split(randomBytes(5000000, 4), 1300000));
    EXPECT_EQ(1300000u, readBytes(path("MEMO.1")).size());
    EXPECT_EQ(1300000u, readBytes(path("MEMO.2")).size());
    EXPECT_FALSE(exists(path("MEMO.3")));
    ASSERT_EQ(2u, m_person.seen.size());
    EXPECT_EQ("No3:ディスクを入れて下さい！！", m_person.seen[1].text);
}

TEST_F(KorvalFileSplitterTest, PieceThatCannotBeCreatedAsksAgain)
{
    // The second piece's name is taken by a folder until the person has been asked twice.
    ASSERT_EQ(0, ::mkdir(path("MEMO.2").c_str(), 0755));
    // The folder is removed only before the second answer, so creating MEMO.2 fails once, the same
    // No2 box is shown again, and the second try succeeds.
    m_person.beforeAnswer = [this](int index) {
        if (index == 1)
            ::rmdir(path("MEMO.2").c_str());
    };
    const Bytes source = randomBytes(150, 6);
    EXPECT_EQ(2, split(source, 100));
    ASSERT_EQ(2u, m_person.seen.size());
    EXPECT_EQ(m_person.seen[0].text, m_person.seen[1].text);
    EXPECT_EQ("No2:ディスクを入れて下さい！！", m_person.seen[1].text);
    EXPECT_TRUE(source == joined(2));
}

TEST_F(KorvalFileSplitterTest, BufferSmallerThanAnEleventhOfAPieceStops)
{
    // 1 050 000-byte pieces, but only 50 000 bytes (the last step down) may be had: 11 reads hold
    // 550 000 bytes of a piece.
    korval::testing::ScopedAllocationLimit limit(60000);
    // The first piece fails with -10 before any box appears, having written 11 × 50000 = 550000
    // bytes.
    EXPECT_EQ(-10, split(randomBytes(600000, 7), 1050000));
    EXPECT_EQ(550000u, readBytes(path("MEMO.1")).size());
    EXPECT_TRUE(m_person.seen.empty());

    // A source that ends within the 11 reads is still split.
    const Bytes small = randomBytes(549999, 8);
    // 549999 bytes fit within those 11 reads, so the whole source becomes one piece.
    EXPECT_EQ(1, split(small, 1050000));
    EXPECT_TRUE(small == readBytes(path("MEMO.1")));
}

TEST_F(KorvalFileSplitterTest, BufferStepsDownAsMemoryAllows)
{
    // 350 000 bytes may be had of 1 000 000: the buffer is 300 000, four reads per piece.
    korval::testing::ScopedAllocationLimit limit(350000);
    const Bytes source = randomBytes(2100000, 9);
    // 2100000 bytes in 1000000-byte pieces make three pieces, and joining them again shows the
    // smaller buffer still covers every byte.
    EXPECT_EQ(3, split(source, 1000000));
    EXPECT_TRUE(source == joined(3));
}

TEST_F(KorvalFileSplitterTest, Failures)
{
    {
        korval::testing::ScopedAllocationLimit limit(10);
        // -1 comes from a failed allocation and from a piece size of zero or less, -2 from a
        // missing source (with no piece written), and -3 from a piece folder that does not exist;
        // none of them shows a box.
        EXPECT_EQ(-1, split(randomBytes(10, 1), 1300000));
    }
    EXPECT_EQ(-1, split(randomBytes(10, 1), 0));
    EXPECT_EQ(-1, split(randomBytes(10, 1), -5));
    EXPECT_EQ(-2, FileSeparateGo(path("missing").c_str(), path("MEMO.").c_str(), 100));
    EXPECT_FALSE(exists(path("MEMO.1")));
    writeBytes(path("source.bin"), randomBytes(10, 1));
    EXPECT_EQ(-3, FileSeparateGo(path("source.bin").c_str(), path("no/such/MEMO.").c_str(), 100));
    EXPECT_TRUE(m_person.seen.empty());
}

TEST_F(KorvalFileSplitterTest, FirstPieceNeverReplacesTheSource)
{
    const Bytes source = randomBytes(300, 2);
    writeBytes(path("MEMO.1"), source);
    // A source that carries the first piece's name gives -3 and is left unchanged.
    EXPECT_EQ(-3, FileSeparateGo(path("MEMO.1").c_str(), path("MEMO.").c_str(), 100));
    EXPECT_EQ(source, readBytes(path("MEMO.1")));
}

TEST_F(KorvalFileSplitterTest, EmptyBaseWritesNothingIntoTheCurrentFolder)
{
    ASSERT_EQ(0, ::mkdir(path("cwd").c_str(), 0755));
    writeBytes(path("source.bin"), randomBytes(250, 5));
    // resultInChild runs the call in another process, so the chdir does not move the test process.
    // Both an empty and a null base give -3 and write nothing in the current folder.
    const auto result = resultInChild([&] {
        if (::chdir(path("cwd").c_str()) != 0)
            return 99;
        return FileSeparateGo(path("source.bin").c_str(), "", 100);
    });
    EXPECT_EQ(-3, result);
    EXPECT_TRUE(folderNames(path("cwd")).empty());
    EXPECT_EQ(-3, FileSeparateGo(path("source.bin").c_str(), nullptr, 100));
    EXPECT_TRUE(m_person.seen.empty());
}

TEST_F(KorvalFileSplitterTest, LaterPieceThatIsTheSourceStopsAtOnce)
{
    // The source is what piece 2 would be called: asking for another disk cannot help.
    const Bytes source = randomBytes(250, 6);
    writeBytes(path("MEMO.2"), source);
    EXPECT_EQ(-3, FileSeparateGo(path("MEMO.2").c_str(), path("MEMO.").c_str(), 100));
    // Piece 1 gets its 100 bytes and the No2 box is shown once; finding that piece 2 would be the
    // source then ends the split with -3 without asking again.
    EXPECT_EQ(1u, m_person.seen.size());
    EXPECT_EQ(source, readBytes(path("MEMO.2")));
    EXPECT_EQ(100u, readBytes(path("MEMO.1")).size());
}

TEST_F(KorvalFileSplitterTest, PieceNameHeldByALinkOrAFifoIsNotWrittenThrough)
{
    ASSERT_EQ(0, ::mkdir(path("elsewhere").c_str(), 0755));
    writeBytes(path("elsewhere/victim"), {'v'});
    ASSERT_EQ(0, ::symlink("elsewhere/victim", path("MEMO.1").c_str()));
    // A link at the first piece's name gives -3, and the file it points to keeps its one byte.
    EXPECT_EQ(-3, split(randomBytes(50, 7), 100));
    EXPECT_EQ((Bytes{'v'}), readBytes(path("elsewhere/victim")));
    ::unlink(path("MEMO.1").c_str());
    ASSERT_EQ(0, ::mkfifo(path("MEMO.1").c_str(), 0644));
    // Opening a fifo for writing blocks until a reader appears, so this call runs in another
    // process.
    EXPECT_EQ(-3, resultInChild([&] { return split(randomBytes(50, 7), 100); }, 5));
}

TEST_F(KorvalFileSplitterTest, ShortPieceWriteGivesMinusFive)
{
    writeBytes(path("source.bin"), randomBytes(1000, 3));
    // The 100-byte file-size limit makes the 500-byte piece write come up short, and ignoring
    // SIGXFSZ turns that into an error instead of killing the process. Both are put back before
    // the check, so later tests run without the limit.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit capped = old;
    capped.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &capped);
    const int result = FileSeparateGo(path("source.bin").c_str(), path("MEMO.").c_str(), 500);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(-5, result);
}

TEST_F(KorvalFileSplitterTest, DefaultPromptCancelsWithoutATerminal)
{
    writeBytes(path("source.bin"), randomBytes(300, 4));
    // With no handler installed the terminal prompt is used. In the child, stdin is /dev/null, so
    // the first box reads end of input and cancels with -6 after MEMO.1; exit status 0 tells the
    // parent that happened.
    KorvalSetPromptHandler(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen("/dev/null", "r", stdin);
        const int result = FileSeparateGo(path("source.bin").c_str(), path("MEMO.").c_str(), 100);
        ::_exit(result == -6 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(100u, readBytes(path("MEMO.1")).size());
    EXPECT_FALSE(exists(path("MEMO.2")));
}

TEST(KorvalTerminalPrompt, AnswersFromTheTerminalLines)
{
    const struct {
        const char *input;
        int32_t style;
        int32_t answer;
    } cases[] = {{"\n", 1, 1},        {"ok\n", 1, 1}, {"c\n", 1, 2}, {"Cancel\n", 1, 2}, {"", 1, 2},
                 {"what\nc\n", 1, 2}, {"y\n", 4, 6},  {"n\n", 4, 7}, {"", 4, 7},         {"\n", 0, 1}};
    for (const auto &c : cases) {
        std::FILE *in = std::tmpfile();
        std::fputs(c.input, in);
        std::rewind(in);
        char *shown = nullptr;
        size_t shownSize = 0;
        // open_memstream collects what the prompt prints, so the check below can find the message
        // in it.
        std::FILE *out = ::open_memstream(&shown, &shownSize);
        EXPECT_EQ(c.answer, korval::terminalPrompt("No2:ディスクを入れて下さい！！", "分　割　中", c.style, in, out))
            << c.input;
        std::fclose(in);
        std::fclose(out);
        EXPECT_NE(nullptr, std::strstr(shown, "No2:ディスクを入れて下さい！！"));
        std::free(shown);
    }
}

} // namespace
