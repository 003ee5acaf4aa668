// AngoGo and UnAngoGo on real files: the format's vectors, round trips, every result code, and the
// refusals that keep the protected file, the source and other folders untouched.
#include "KorvalTestSupport.h"
#include "korval.h"

#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>

using namespace korvaltest;

namespace
{

// Builds the size text AngoGo takes: a space, then the decimal digits. For example, 3 gives " 3"
// and 600 gives " 600", in the same form as the attribute text " 32".
std::string sizeText(size_t n)
{
    return " " + std::to_string(n);
}

class KorvalProtectorTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The count is taken after the base setup, so only the descriptors opened during the test
        // body are measured.
        m_descriptors = openDescriptors();
    }
    void TearDown() override
    {
        // This check runs before the base teardown, so a descriptor left open by AngoGo or
        // UnAngoGo fails the test that made the call.
        EXPECT_EQ(m_descriptors, openDescriptors()) << "a call left a file open";
        TempFolderTest::TearDown();
    }

    // Protects plain (written to the folder as name) as protectedName with the format's usual texts.
    int protect(const std::string &name, const Bytes &plain, const std::string &protectedName, const char *extension,
                const char *password)
    {
        // The source is written again on every call, so a test may unlink it after protecting and
        // later protect again under the same name. The attribute text is always " 32" and the size
        // text is the true size, so the stored size matches the body unless a test calls AngoGo
        // itself.
        writeBytes(path(name), plain);
        return AngoGo(path(name).c_str(), path(protectedName).c_str(), extension, " 32", sizeText(plain.size()).c_str(),
                      password);
    }

    // Skips the 50 header bytes. For an n-byte source, n + 1 bytes remain, as the size checks
    // show: 3 bytes give 4 and an empty source gives 1.
    static Bytes body(const Bytes &protectedFile) { return Bytes(protectedFile.begin() + 50, protectedFile.end()); }

    // Descriptor count taken at setup and compared at teardown.
    int m_descriptors = 0;
};

TEST_F(KorvalProtectorTest, AbcGivesTheKnownBodyAndComesBack)
{
    ASSERT_EQ(0, protect("abc.TXT", {'a', 'b', 'c'}, "abc.ZPF", "TXT", "pw"));
    const Bytes file = readBytes(path("abc.ZPF"));
    // The file is the 50-byte header plus a body of n + 1 = 4 bytes.
    ASSERT_EQ(54u, file.size());
    EXPECT_EQ(0, std::memcmp(file.data() + 2, "REVERIRAZERADEVAD", 17));
    // ~'a' is 0x9E, ~'b' is 0x9D and ~'c' is 0x9C. By the pair rule checked in the large-file
    // test, offset 52 holds ~plain[1] and offset 53 holds ~plain[n - 1] = ~plain[2]. The first
    // pair holds ~'a' twice.
    EXPECT_EQ((Bytes{0x9E, 0x9E, 0x9D, 0x9C}), body(file));

    ::unlink(path("abc.TXT").c_str());
    // The source is removed first, so the file read next can only have been written by UnAngoGo,
    // named from the stored extension.
    EXPECT_EQ(0, UnAngoGo(path("abc.ZPF").c_str(), "pw"));
    EXPECT_EQ((Bytes{'a', 'b', 'c'}), readBytes(path("abc.TXT")));
    EXPECT_EQ(file, readBytes(path("abc.ZPF"))) << "the protected file is never changed";
}

TEST_F(KorvalProtectorTest, EmptyAndOneByteFiles)
{
    ASSERT_EQ(0, protect("empty.dat", {}, "empty.ZPF", "dat", "x"));
    const Bytes empty = readBytes(path("empty.ZPF"));
    // An empty source still gets a body of one byte, and that byte is 0xFF.
    ASSERT_EQ(51u, empty.size());
    EXPECT_EQ(0xFF, empty.back());

    ASSERT_EQ(0, protect("one.dat", {0x5A}, "one.ZPF", "dat", "x"));
    const Bytes one = readBytes(path("one.ZPF"));
    ASSERT_EQ(52u, one.size());
    // 0xA5 is ~0x5A, and the single source byte fills both halves of the one pair.
    EXPECT_EQ((Bytes{0xA5, 0xA5}), body(one));

    ::unlink(path("empty.dat").c_str());
    ::unlink(path("one.dat").c_str());
    EXPECT_EQ(0, UnAngoGo(path("empty.ZPF").c_str(), "x"));
    // Restoring an empty body still creates the file.
    EXPECT_TRUE(exists(path("empty.dat")));
    EXPECT_TRUE(readBytes(path("empty.dat")).empty());
    EXPECT_EQ(0, UnAngoGo(path("one.ZPF").c_str(), "x"));
    EXPECT_EQ((Bytes{0x5A}), readBytes(path("one.dat")));
}

TEST_F(KorvalProtectorTest, EverySizeUpTo600RoundTrips)
{
    // The restore writes f.bin next to f.ZPF in safe. The source in plain therefore never has to
    // be removed and cannot hide a missing restore.
    ASSERT_EQ(0, ::mkdir(path("plain").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(path("safe").c_str(), 0755));
    for (size_t n = 0; n <= 600; ++n) {
        // Seeding with n gives every size its own contents.
        const Bytes plain = randomBytes(n, unsigned(n));
        writeBytes(path("plain/f.bin"), plain);
        ASSERT_EQ(0, AngoGo(path("plain/f.bin").c_str(), path("safe/f.ZPF").c_str(), "bin", " 32", sizeText(n).c_str(),
                            "key"))
            << n;
        // The same n + 51 rule holds for every size from 0 to 600, odd and even alike.
        ASSERT_EQ(n + 51, readBytes(path("safe/f.ZPF")).size()) << n;
        ASSERT_EQ(0, UnAngoGo(path("safe/f.ZPF").c_str(), "key")) << n;
        ASSERT_EQ(plain, readBytes(path("safe/f.bin"))) << n;
    }
}

TEST_F(KorvalProtectorTest, SizesAroundTheBlockEdgesRoundTrip)
{
    // A block holds 524 288 pairs: n / 2 + 1 pairs cross its edge between these sizes.
    for (size_t n : {size_t(1048572), size_t(1048573), size_t(1048574), size_t(1048575), size_t(1048576),
                     size_t(1048577), size_t(2097150), size_t(2097151), size_t(2097152), size_t(3000001)}) {
        // Worked edge: 1048574 bytes make 1048574 / 2 + 1 = 524288 pairs, exactly one block.
        // 1048572 bytes make one pair fewer, 1048576 bytes one more, and 2097150 bytes exactly two
        // blocks.
        const Bytes plain = randomBytes(n, unsigned(n) + 3);
        ASSERT_EQ(0, protect("edge.raw", plain, "edge.ZPF", "raw", "pw"));
        ::unlink(path("edge.raw").c_str());
        ASSERT_EQ(0, UnAngoGo(path("edge.ZPF").c_str(), "pw")) << n;
        ASSERT_TRUE(plain == readBytes(path("edge.raw"))) << n;
    }
}

TEST_F(KorvalProtectorTest, LargeFilesRoundTripAcrossManyBlocks)
{
    // Larger than the 8 MiB body block several times over, one odd and one even size.
    for (size_t n : {size_t(33554433), size_t(20000000)}) {
        const Bytes plain = randomBytes(n, unsigned(n));
        ASSERT_EQ(0, protect("big.raw", plain, "big.ZPF", "raw", "12345678"));
        const Bytes file = readBytes(path("big.ZPF"));
        ASSERT_EQ(n + 51, file.size());
        // Spot checks of the walk far from both ends.
        for (size_t k : {size_t(1), size_t(4194303), size_t(4194304), size_t(4194305), n / 2 - 1}) {
            // In pair k, the even byte is the complement of plain[k] and the odd byte is the
            // complement of plain[n - k], so the source is read from both ends at once.
            ASSERT_EQ(static_cast<unsigned char>(~plain[k]), file[50 + 2 * k]) << n << " " << k;
            ASSERT_EQ(static_cast<unsigned char>(~plain[n - k]), file[50 + 2 * k + 1]) << n << " " << k;
        }
        ::unlink(path("big.raw").c_str());
        ASSERT_EQ(0, UnAngoGo(path("big.ZPF").c_str(), "12345678"));
        ASSERT_TRUE(plain == readBytes(path("big.raw"))) << n;
    }
}

TEST_F(KorvalProtectorTest, WalksKeepOnlyAFewBlocksResident)
{
    // A sparse 128 MiB source: mapping it whole and keeping it would add 128 MiB to the peak
    // resident size of the process; the walks release what they are done with.
    constexpr off_t kSize = off_t(128) << 20;
    // Extending a new file with ftruncate gives 128 MiB that reads as zeros without the test
    // writing them.
    const int fd = ::open(path("big.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::ftruncate(fd, kSize));
    ::close(fd);
    // Runs the call through resultInChild and reports how far ru_maxrss grew across it. On Linux,
    // ru_maxrss is in kibibytes, so dividing by 1024 gives MiB.
    const auto growthMiB = [](const std::function<int()> &call) {
        return resultInChild([&] {
            rusage before{};
            ::getrusage(RUSAGE_SELF, &before);
            // A failed call reports -1 instead of a growth figure.
            if (call() != 0)
                return -1;
            rusage after{};
            ::getrusage(RUSAGE_SELF, &after);
            // MiB, capped to fit an exit code.
            return int(std::min<long>((after.ru_maxrss - before.ru_maxrss) / 1024, 100));
        });
    };
    const auto protectGrowth = growthMiB(
        [&] { return AngoGo(path("big.bin").c_str(), path("big.ZPF").c_str(), "bin", " 32", " 134217728", "pw"); });
    ASSERT_TRUE(protectGrowth.has_value());
    // 24 MiB leaves room for a few 8 MiB blocks, far below the 128 MiB a whole mapping would add.
    EXPECT_LE(*protectGrowth, 24) << "MiB";
    ::unlink(path("big.bin").c_str());
    // big.bin was removed, so the restore writes it anew, and the stat below shows all 128 MiB
    // came back.
    const auto restoreGrowth = growthMiB([&] { return UnAngoGo(path("big.ZPF").c_str(), "pw"); });
    ASSERT_TRUE(restoreGrowth.has_value());
    EXPECT_LE(*restoreGrowth, 24) << "MiB";
    struct stat st;
    ASSERT_EQ(0, ::stat(path("big.bin").c_str(), &st));
    EXPECT_EQ(kSize, st.st_size);
}

TEST_F(KorvalProtectorTest, PasswordRules)
{
    const struct {
        const char *stored;
        const char *given;
        int result;
    } cases[] = {
        {"123456789", "123456789", 0},   // 9 bytes are kept whole
        {"1234567890", "1234567890", 7}, // 10 bytes are stored cut to 9: never matched
        {"secret", "secreT", 7},         // right length, wrong bytes
        {"secret", "secre", 7},          {"", "", 0}, {"", "a", 7},
    };
    for (const auto &c : cases) {
        // Each case protects afresh with its own stored password, so no case depends on the file
        // left by the one before.
        ASSERT_EQ(0, protect("memo.TXT", {'h', 'i'}, "memo.ZPF", "TXT", c.stored));
        ::unlink(path("memo.TXT").c_str());
        const Bytes before = readBytes(path("memo.ZPF"));
        EXPECT_EQ(c.result, UnAngoGo(path("memo.ZPF").c_str(), c.given)) << c.stored << " / " << c.given;
        EXPECT_EQ(c.result == 0, exists(path("memo.TXT"))) << "a refused password creates no file";
        // A refused password and an accepted one both leave the protected file byte for byte as it
        // was.
        EXPECT_EQ(before, readBytes(path("memo.ZPF")));
    }
}

TEST_F(KorvalProtectorTest, LongExtensionComesBackCut)
{
    ASSERT_EQ(0, protect("page.HTML", {'<', 'p', '>'}, "page.ZPF", "HTML", "pw"));
    EXPECT_EQ(0, UnAngoGo(path("page.ZPF").c_str(), "pw"));
    // Only "HTM" of the stored extension is used, so the restore writes page.HTM beside the
    // untouched page.HTML.
    EXPECT_EQ((Bytes{'<', 'p', '>'}), readBytes(path("page.HTM")));
}

TEST_F(KorvalProtectorTest, EmptyExtensionRestoresWithoutDot)
{
    ASSERT_EQ(0, protect("README", {'r'}, "README.ZPF", "", "pw"));
    ::unlink(path("README").c_str());
    // README.ZPF comes back as plain README, with no trailing dot.
    EXPECT_EQ(0, UnAngoGo(path("README.ZPF").c_str(), "pw"));
    EXPECT_EQ((Bytes{'r'}), readBytes(path("README")));
}

TEST_F(KorvalProtectorTest, SizeThatDoesNotMatchTheBodyGivesEight)
{
    // An 11-byte size text is stored cut to 10 bytes.
    writeBytes(path("abc.txt"), {'a', 'b', 'c'});
    // The stored size " 100000000" says 100000000 bytes while the body holds 3, so the restore
    // gives 8.
    ASSERT_EQ(0, AngoGo(path("abc.txt").c_str(), path("abc.ZPF").c_str(), "txt", " 32", " 1000000000", "pw"));
    ::unlink(path("abc.txt").c_str());
    EXPECT_EQ(8, UnAngoGo(path("abc.ZPF").c_str(), "pw"));
    EXPECT_FALSE(exists(path("abc.txt"))) << "nothing is kept of a failed restore";

    // Bytes appended to a protected file shift the back pass; that is no success either.
    ASSERT_EQ(0, protect("data.bin", randomBytes(100, 1), "data.ZPF", "bin", "pw"));
    Bytes grown = readBytes(path("data.ZPF"));
    // One appended byte makes the file n + 52 bytes instead of n + 51.
    grown.push_back(0);
    writeBytes(path("data.ZPF"), grown);
    EXPECT_EQ(8, UnAngoGo(path("data.ZPF").c_str(), "pw"));

    // So are missing bytes.
    ASSERT_EQ(0, protect("data.bin", randomBytes(100, 2), "data.ZPF", "bin", "pw"));
    Bytes cut = readBytes(path("data.ZPF"));
    // Three bytes short of n + 51 also gives 8.
    cut.resize(cut.size() - 3);
    writeBytes(path("data.ZPF"), cut);
    EXPECT_EQ(8, UnAngoGo(path("data.ZPF").c_str(), "pw"));
}

TEST_F(KorvalProtectorTest, FolderNamesWithDotsAreLeftAlone)
{
    // The folder's dot must not be taken for the extension's dot.
    ASSERT_EQ(0, ::mkdir(path("v1.2").c_str(), 0755));
    writeText(path("v1.TXT"), "must stay");
    ASSERT_EQ(0, protect("v1.2/MEMO.TXT", {'m'}, "v1.2/MEMO.ZPF", "TXT", "pw"));
    ::unlink(path("v1.2/MEMO.TXT").c_str());
    EXPECT_EQ(0, UnAngoGo(path("v1.2/MEMO.ZPF").c_str(), "pw"));
    EXPECT_EQ((Bytes{'m'}), readBytes(path("v1.2/MEMO.TXT")));
    // v1.TXT is the name a cut at the folder's dot would give. It keeps its text, and the next
    // check shows no other name appeared.
    EXPECT_EQ((Bytes{'m', 'u', 's', 't', ' ', 's', 't', 'a', 'y'}), readBytes(path("v1.TXT")));
    EXPECT_EQ((std::vector<std::string>{"v1.2", "v1.TXT"}), folderNames(m_folder));
}

TEST_F(KorvalProtectorTest, RestoreRefusalsTouchNothing)
{
    ASSERT_EQ(0, ::mkdir(path("v1.2").c_str(), 0755));
    ASSERT_EQ(0, protect("v1.2/keep.TXT", {'k', 'e', 'y'}, "v1.2/protected.ZPF", "TXT", "pw"));
    const Bytes whole = readBytes(path("v1.2/protected.ZPF"));
    ::unlink(path("v1.2/keep.TXT").c_str());

    // A file name without "." (its folder has one).
    writeBytes(path("v1.2/README"), whole);
    // A stored extension that names the protected file itself.
    ASSERT_EQ(0, protect("v1.2/same.ZPF.src", {'s'}, "v1.2/same.ZPF", "ZPF", "pw"));
    ::unlink(path("v1.2/same.ZPF.src").c_str());
    const Bytes same = readBytes(path("v1.2/same.ZPF"));
    // Shorter than the header.
    writeBytes(path("v1.2/short.ZPF"), Bytes(whole.begin(), whole.begin() + 49));

    const struct {
        const char *name;
        int result;
    } cases[] = {{"v1.2/README", 2}, {"v1.2/same.ZPF", 2}, {"v1.2/short.ZPF", 1}, {"v1.2/missing.ZPF", 1}};
    const auto before = folderNames(path("v1.2"));
    const auto parentBefore = folderNames(m_folder);
    for (const auto &c : cases)
        EXPECT_EQ(c.result, UnAngoGo(path(c.name).c_str(), "pw")) << c.name;
    // None of the four refusals adds or removes a name in either folder.
    EXPECT_EQ(before, folderNames(path("v1.2")));
    EXPECT_EQ(parentBefore, folderNames(m_folder));
    EXPECT_EQ(whole, readBytes(path("v1.2/README")));
    EXPECT_EQ(same, readBytes(path("v1.2/same.ZPF")));
    // 49 bytes is one less than the 50-byte header, and the file keeps that length.
    EXPECT_EQ(49u, readBytes(path("v1.2/short.ZPF")).size());
}

TEST_F(KorvalProtectorTest, RestoredFileThatCannotBeCreatedGivesTwo)
{
    ASSERT_EQ(0, protect("x.TXT", {'x'}, "x.ZPF", "TXT", "pw"));
    ::unlink(path("x.TXT").c_str());
    // With a folder already holding the target name, the restore cannot create the file and gives
    // 2.
    ASSERT_EQ(0, ::mkdir(path("x.TXT").c_str(), 0755)); // a folder holds the name
    EXPECT_EQ(2, UnAngoGo(path("x.ZPF").c_str(), "pw"));
}

TEST_F(KorvalProtectorTest, ProtectErrors)
{
    writeText(path("src.txt"), "source");
    // A missing source gives 1 and creates no target.
    EXPECT_EQ(1, AngoGo(path("missing.txt").c_str(), path("t.ZPF").c_str(), "txt", " 32", " 6", "pw"));
    EXPECT_FALSE(exists(path("t.ZPF")));
    // A target in a folder that does not exist gives 2.
    EXPECT_EQ(2, AngoGo(path("src.txt").c_str(), path("no/such/t.ZPF").c_str(), "txt", " 32", " 6", "pw"));
    // The target is the source itself: nothing is truncated.
    EXPECT_EQ(2, AngoGo(path("src.txt").c_str(), path("src.txt").c_str(), "txt", " 32", " 6", "pw"));
    // A symbolic link to the source is refused like the source itself.
    ASSERT_EQ(0, ::symlink(path("src.txt").c_str(), path("link.ZPF").c_str()));
    EXPECT_EQ(2, AngoGo(path("src.txt").c_str(), path("link.ZPF").c_str(), "txt", " 32", " 6", "pw"));
    // After the refusals, the source still holds its six bytes.
    EXPECT_EQ((Bytes{'s', 'o', 'u', 'r', 'c', 'e'}), readBytes(path("src.txt")));
    // A device is never replaced, nor written to.
    EXPECT_EQ(2, AngoGo(path("src.txt").c_str(), "/dev/full", "txt", " 32", " 6", "pw"));
    struct stat st;
    ASSERT_EQ(0, ::stat("/dev/full", &st));
    // /dev/full is still a character device after the refusal.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(KorvalProtectorTest, SourceTooLargeForTheSizeFieldIsRefusedBeforeWriting)
{
    // A sparse file of 1 000 000 000 bytes: its size text " 1000000000" has 11 bytes.
    const int fd = ::open(path("huge.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ::ftruncate(fd, 1000000000));
    ::close(fd);
    // Result 4 comes with no huge.ZPF, so the size check precedes any creation of the target.
    EXPECT_EQ(4, AngoGo(path("huge.bin").c_str(), path("huge.ZPF").c_str(), "bin", " 32", " 1000000000", "pw"));
    EXPECT_FALSE(exists(path("huge.ZPF")));
}

TEST_F(KorvalProtectorTest, StoredAttributesAreApplied)
{
    const struct {
        const char *attributes;
        bool writable;
    } cases[] = {{" 32", true}, {" 33", false}, {" 1", false}, {" 0", true}};
    for (const auto &c : cases) {
        writeBytes(path("a.txt"), {'a'});
        // The size text " 1" matches the one-byte source, so only the attributes differ between
        // cases.
        ASSERT_EQ(0, AngoGo(path("a.txt").c_str(), path("a.ZPF").c_str(), "txt", c.attributes, " 1", "pw"));
        ::chmod(path("a.txt").c_str(), 0644);
        ::unlink(path("a.txt").c_str());
        ASSERT_EQ(0, UnAngoGo(path("a.ZPF").c_str(), "pw")) << c.attributes;
        struct stat st;
        ASSERT_EQ(0, ::stat(path("a.txt").c_str(), &st));
        EXPECT_EQ(c.writable, (st.st_mode & S_IWUSR) != 0) << c.attributes;
        // In the read-only cases, no group or other write bit may be set either. In the writable
        // cases the mask is zero, so this check always passes.
        EXPECT_EQ(0u, st.st_mode & (c.writable ? 0 : (S_IWGRP | S_IWOTH))) << c.attributes;
    }
}

} // namespace
