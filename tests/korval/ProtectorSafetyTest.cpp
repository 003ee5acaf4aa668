// What AngoGo and UnAngoGo must never do: lose an existing file to a damaged protected file or a full
// disk, leave a temporary file behind, follow a name or a link out of the folder, or hang on
// something that is not a file.
#include "KorvalTestSupport.h"
#include "ReplacementFile.h"
#include "korval.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>

using namespace korvaltest;

namespace
{

// Known contents of a target that exists before a call; a failed call must leave exactly these
// bytes.
const Bytes kOldTarget = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e', ',', ' ', 'k', 'e', 'e', 'p', '\n'};

// Every case runs twice: with unnamed temporary files (where the file system has them) and with
// named ones (as on file systems that lack them).
class KorvalProtectorSafetyTest : public TempFolderTest, public ::testing::WithParamInterface<bool>
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The parameter true switches the library to named temporary files for as long as m_named
        // lives, which is the whole test, TearDown included.
        if (GetParam())
            m_named.emplace();
        m_descriptors = openDescriptors();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_descriptors, openDescriptors()) << "a call left a file open";
        TempFolderTest::TearDown();
    }

    // A protected MEMO.ZPF of plain in folder (written by AngoGo), and no plain file beside it.
    Bytes makeProtected(const std::string &folder, const Bytes &plain, const char *extension = "TXT")
    {
        writeBytes(folder + "/plain.src", plain);
        // The size field text is a space and the decimal byte count, for 1000 bytes ' 1000'.
        const std::string size = " " + std::to_string(plain.size());
        EXPECT_EQ(0, AngoGo((folder + "/plain.src").c_str(), (folder + "/MEMO.ZPF").c_str(), extension, " 32",
                            size.c_str(), "pw"));
        ::unlink((folder + "/plain.src").c_str());
        return readBytes(folder + "/MEMO.ZPF");
    }

    int m_descriptors = 0;
    std::optional<korval::testing::ScopedNamedTemporaryFiles> m_named;
};

// The size field holding text (each byte c stored as 2c + 4, zero-padded to 10).
void setSizeField(Bytes &file, const std::string &text)
{
    // For ' -5': space 32 gives 68, '-' 45 gives 94, '5' 53 gives 110, and the 7 padding zeros
    // give 4 each.
    for (size_t i = 0; i < 10; ++i)
        file[28 + i] = static_cast<unsigned char>(2 * (i < text.size() ? text[i] : 0) + 4);
}

TEST_P(KorvalProtectorSafetyTest, DamagedProtectedFileNeverTouchesAnExistingTarget)
{
    const Bytes plain = randomBytes(1000, 21);
    const Bytes whole = makeProtected(m_folder, plain);
    // 50 bytes of header, the 1000 bytes of data and one byte more.
    ASSERT_EQ(1051u, whole.size());

    // A header size that disagrees with the length of the data gives 8, whether the data or the
    // field was changed. A file shorter than the 50-byte header gives 1, and a changed password
    // byte gives 7.
    const struct {
        const char *damage;
        std::function<void(Bytes &)> apply;
        int result;
    } cases[] = {
        {"one byte cut", [](Bytes &f) { f.pop_back(); }, 8},
        {"half cut", [](Bytes &f) { f.resize(f.size() / 2); }, 8},
        {"header only", [](Bytes &f) { f.resize(50); }, 8},
        {"shorter than the header", [](Bytes &f) { f.resize(49); }, 1},
        {"one byte appended", [](Bytes &f) { f.push_back(0); }, 8},
        {"a block appended", [](Bytes &f) { f.resize(f.size() + 3000000, 0x55); }, 8},
        {"size digit changed", [](Bytes &f) { setSizeField(f, " 1900"); }, 8},
        {"size -5", [](Bytes &f) { setSizeField(f, " -5"); }, 8},
        {"size huge", [](Bytes &f) { setSizeField(f, " 999999999"); }, 8},
        {"size not a number", [](Bytes &f) { setSizeField(f, "xyz"); }, 8},
        {"password damaged", [](Bytes &f) { f[40] ^= 0x10; }, 7},
        {"extension holds a control character", [](Bytes &f) { f[21] = 0x01; }, 8},
        // Fields nothing depends on: the file still restores, over the old one as asked.
        {"magic damaged", [](Bytes &f) { f[5] ^= 0xFF; }, 0},
        {"attributes damaged", [](Bytes &f) { f[25] = 0xFF; }, 0},
        {"separator damaged", [](Bytes &f) { f[38] = 0x7E; }, 0},
    };
    // Each case starts from the undamaged file and a fresh old target.
    for (const auto &c : cases) {
        Bytes damaged = whole;
        c.apply(damaged);
        writeBytes(path("MEMO.ZPF"), damaged);
        ::chmod(path("MEMO.TXT").c_str(), 0644);
        writeBytes(path("MEMO.TXT"), kOldTarget);

        EXPECT_EQ(c.result, UnAngoGo(path("MEMO.ZPF").c_str(), "pw")) << c.damage;
        // On success the plain data replaces the old file; on any failure the old bytes remain.
        EXPECT_EQ(c.result == 0 ? plain : kOldTarget, readBytes(path("MEMO.TXT"))) << c.damage;
        // Exactly these two names: no temporary file is left and no other name is created.
        EXPECT_EQ((std::vector<std::string>{"MEMO.TXT", "MEMO.ZPF"}), folderNames(m_folder)) << c.damage;
        // The protected file is never changed or removed, even after a successful restore.
        EXPECT_EQ(damaged, readBytes(path("MEMO.ZPF"))) << c.damage;
    }
}

TEST_P(KorvalProtectorSafetyTest, FullDiskKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    // Writes beyond the limit fail in the child, as on a full disk; the old files are larger than
    // the limit, so they could only be lost, not kept, by writing in place.
    const Bytes plain = randomBytes(3000001, 22);
    const Bytes protectedFile = makeProtected(m_folder, plain);
    const Bytes oldTarget = randomBytes(2000000, 23);
    writeBytes(path("MEMO.TXT"), oldTarget);
    // resultInChild gives nothing on a timeout or a crash, which never equals 8.
    EXPECT_EQ(8, resultInChild([&] { return UnAngoGo(path("MEMO.ZPF").c_str(), "pw"); }, 30, 1000000));
    EXPECT_TRUE(oldTarget == readBytes(path("MEMO.TXT")));

    writeBytes(path("source.TXT"), plain);
    const struct {
        rlim_t limit;
        int result;
    } protects[] = {{20, 3}, {1000000, 4}};
    for (const auto &c : protects) {
        EXPECT_EQ(c.result, resultInChild(
                                [&] {
                                    return AngoGo(path("source.TXT").c_str(), path("MEMO.ZPF").c_str(), "TXT", " 32",
                                                  " 3000001", "pw");
                                },
                                30, c.limit))
            << c.limit;
        // The earlier protected file stays byte for byte; no partly written replacement takes its
        // place.
        EXPECT_TRUE(protectedFile == readBytes(path("MEMO.ZPF"))) << c.limit;
    }
    EXPECT_EQ((std::vector<std::string>{"MEMO.TXT", "MEMO.ZPF", "source.TXT"}), folderNames(m_folder));
}

TEST_P(KorvalProtectorSafetyTest, FullFileSystemKeepsTheOldFile)
{
    // A real file system with room for the old files but not for the restored one beside them.
    ASSERT_EQ(0, ::mkdir(path("small").c_str(), 0755));
    // 320 KiB holds the protected file of about 100 KB, the 60 000-byte old target and the 100
    // 000-byte filler, but not a 100 000-byte restored file as well.
    if (::mount("tmpfs", path("small").c_str(), "tmpfs", 0, "size=320k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): " << std::strerror(errno);
    const std::string small = path("small");
    const Bytes plain = randomBytes(100000, 24);
    makeProtected(small, plain);
    const Bytes oldTarget = randomBytes(60000, 25);
    writeBytes(small + "/MEMO.TXT", oldTarget);
    writeBytes(small + "/filler", randomBytes(100000, 26));

    EXPECT_EQ(8, UnAngoGo((small + "/MEMO.ZPF").c_str(), "pw"));
    EXPECT_TRUE(oldTarget == readBytes(small + "/MEMO.TXT"));
    ::unlink((small + "/filler").c_str());
    writeBytes(small + "/MEMO.src", plain);
    // Confirms the source was written whole, so the 4 below comes from writing MEMO.ZPF and not
    // from a short source.
    ASSERT_EQ(plain.size(), readBytes(small + "/MEMO.src").size());
    const Bytes protectedFile = readBytes(small + "/MEMO.ZPF");
    // About 260 KB is now in use, and a second protected file of about 100 KB beside the old one
    // does not fit in 320 KiB.
    EXPECT_EQ(4, AngoGo((small + "/MEMO.src").c_str(), (small + "/MEMO.ZPF").c_str(), "TXT", " 32", " 100000", "pw"));
    EXPECT_TRUE(protectedFile == readBytes(small + "/MEMO.ZPF"));
    EXPECT_EQ((std::vector<std::string>{"MEMO.TXT", "MEMO.ZPF", "MEMO.src"}), folderNames(small));
    ::umount2(small.c_str(), MNT_DETACH);
}

TEST_P(KorvalProtectorSafetyTest, HostileExtensionsAreRefusedWithNothingWritten)
{
    ASSERT_EQ(0, ::mkdir(path("in").c_str(), 0755));
    const Bytes plain = {'s', 'e', 'c', 'r', 'e', 't'};
    const struct {
        const char *name;
        std::string extension;
    } cases[] = {
        {"slash first", "/x"}, {"slash inside", "a/b"}, {"new line", "a\nb"},
        {"tab", "\tx"},        {"delete", "a\x7f"},     {"byte after the zero padding", std::string("a\0b", 3)},
    };
    // Each pass makes a fresh protected file with extension ABC and overwrites bytes from 20 on
    // with the hostile text, which the extension field holds as it is.
    for (const auto &c : cases) {
        Bytes file = makeProtected(path("in"), plain, "ABC");
        std::memcpy(file.data() + 20, c.extension.data(), c.extension.size());
        writeBytes(path("in/MEMO.ZPF"), file);
        const auto inside = folderNames(path("in"));
        const auto outside = folderNames(m_folder);
        // Each is refused with 8 before anything is created, in the folder of the protected file
        // or in the one above it.
        EXPECT_EQ(8, UnAngoGo(path("in/MEMO.ZPF").c_str(), "pw")) << c.name;
        EXPECT_EQ(inside, folderNames(path("in"))) << c.name;
        EXPECT_EQ(outside, folderNames(m_folder)) << c.name;
    }
    // Not hostile: dots stay inside the file name.
    Bytes file = makeProtected(path("in"), plain, "..");
    // The restored name is MEMO, a dot and the extension '..', so the dots stay in the file name
    // and no folder is climbed.
    EXPECT_EQ(0, UnAngoGo(path("in/MEMO.ZPF").c_str(), "pw"));
    EXPECT_EQ(plain, readBytes(path("in/MEMO...")));
}

TEST_P(KorvalProtectorSafetyTest, LinkAtTheTargetIsReplacedNeverFollowed)
{
    ASSERT_EQ(0, ::mkdir(path("in").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(path("elsewhere").c_str(), 0755));
    writeBytes(path("elsewhere/victim"), kOldTarget);
    ASSERT_EQ(0, ::chmod(path("elsewhere/victim").c_str(), 0644));
    const Bytes plain = randomBytes(5000, 27);

    // Restored over a link to a file elsewhere, with the read-only attribute that would chmod it.
    writeBytes(path("in/plain.src"), plain);
    // Attributes ' 33' make the restored file read-only, as checked at the end.
    ASSERT_EQ(0, AngoGo(path("in/plain.src").c_str(), path("in/MEMO.ZPF").c_str(), "TXT", " 33", " 5000", "pw"));
    ::unlink(path("in/plain.src").c_str());
    ASSERT_EQ(0, ::symlink("../elsewhere/victim", path("in/MEMO.TXT").c_str()));
    // A dangling link would make the file elsewhere.
    Bytes protectedFile = readBytes(path("in/MEMO.ZPF"));
    // The extension is held as plain bytes at 20 to 22, so changing it there restores this copy as
    // OTHER.DAT.
    std::memcpy(protectedFile.data() + 20, "DAT", 3);
    writeBytes(path("in/OTHER.ZPF"), protectedFile);
    ASSERT_EQ(0, ::symlink("../elsewhere/created", path("in/OTHER.DAT").c_str()));

    // Both restores replace the link itself with a regular file, whether the link points at an
    // existing file or at nothing.
    EXPECT_EQ(0, UnAngoGo(path("in/MEMO.ZPF").c_str(), "pw"));
    EXPECT_EQ(0, UnAngoGo(path("in/OTHER.ZPF").c_str(), "pw"));
    // Protecting over a link: the link goes, its file stays.
    writeBytes(path("in/again.src"), plain);
    ASSERT_EQ(0, ::symlink("../elsewhere/victim", path("in/AGAIN.ZPF").c_str()));
    EXPECT_EQ(0, AngoGo(path("in/again.src").c_str(), path("in/AGAIN.ZPF").c_str(), "TXT", " 32", " 5000", "pw"));

    // The file behind the links keeps its bytes and its 0644 mode, and no file named created
    // appears beside it.
    EXPECT_EQ(kOldTarget, readBytes(path("elsewhere/victim")));
    EXPECT_EQ((std::vector<std::string>{"victim"}), folderNames(path("elsewhere")));
    struct stat st;
    ASSERT_EQ(0, ::stat(path("elsewhere/victim").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);
    for (const char *name : {"in/MEMO.TXT", "in/OTHER.DAT", "in/AGAIN.ZPF"}) {
        ASSERT_EQ(0, ::lstat(path(name).c_str(), &st)) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    }
    EXPECT_EQ(plain, readBytes(path("in/MEMO.TXT")));
    ASSERT_EQ(0, ::stat(path("in/MEMO.TXT").c_str(), &st));
    EXPECT_EQ(0u, st.st_mode & 0222) << "read-only as stored";
}

TEST_P(KorvalProtectorSafetyTest, ReplacedFileKeepsItsPermissions)
{
    const Bytes plain = randomBytes(100, 28);
    makeProtected(m_folder, plain);
    writeBytes(path("MEMO.TXT"), kOldTarget);
    // The stored attributes ' 32' do not override the mode of a file that already existed; its
    // 0640 carries over.
    ASSERT_EQ(0, ::chmod(path("MEMO.TXT").c_str(), 0640));
    EXPECT_EQ(0, UnAngoGo(path("MEMO.ZPF").c_str(), "pw"));
    struct stat st;
    ASSERT_EQ(0, ::stat(path("MEMO.TXT").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    EXPECT_EQ(plain, readBytes(path("MEMO.TXT")));
}

TEST_P(KorvalProtectorSafetyTest, FileWeMayNotWriteIsNotReplaced)
{
    const Bytes plain = randomBytes(100, 29);
    const Bytes protectedFile = makeProtected(m_folder, plain);
    writeBytes(path("MEMO.TXT"), kOldTarget);
    // Both the target of the restore and the existing protected file are read-only to their owner.
    ASSERT_EQ(0, ::chmod(path("MEMO.TXT").c_str(), 0444));
    writeBytes(path("source.TXT"), plain);
    ASSERT_EQ(0, ::chmod(path("MEMO.ZPF").c_str(), 0444));
    // Root may write anything: the calls run as an ordinary user who owns the folder.
    auto asUser = [&](const std::function<int()> &call) {
        return resultInChild([&] {
            // As root the child hands the folder to uid and gid 65534 and drops to them, group
            // first since a process that is no longer root may not change its group; any failure
            // returns 99, which fails the check. The folder stays writable for that user, so the 2
            // results come from the files' own modes.
            if (::getuid() == 0 &&
                (::chown(m_folder.c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 99;
            return call();
        });
    };
    EXPECT_EQ(2, asUser([&] { return UnAngoGo(path("MEMO.ZPF").c_str(), "pw"); }));
    EXPECT_EQ(2, asUser([&] {
                  return AngoGo(path("source.TXT").c_str(), path("MEMO.ZPF").c_str(), "TXT", " 32", " 100", "pw");
              }));
    EXPECT_EQ(kOldTarget, readBytes(path("MEMO.TXT")));
    EXPECT_EQ(protectedFile, readBytes(path("MEMO.ZPF")));
    EXPECT_EQ((std::vector<std::string>{"MEMO.TXT", "MEMO.ZPF", "source.TXT"}), folderNames(m_folder));
}

TEST_P(KorvalProtectorSafetyTest, NonFilesAreRefusedAtOnceWithNothingCreated)
{
    ASSERT_EQ(0, ::mkdir(path("work").c_str(), 0755));
    // A FIFO, an endless device and a folder: opening a FIFO for reading waits for a writer and
    // /dev/zero never ends, so each call runs in a child with a 5-second timeout.
    ASSERT_EQ(0, ::mkfifo(path("work/pipe.ZPF").c_str(), 0644));
    ASSERT_EQ(0, ::mkdir(path("work/folder.ZPF").c_str(), 0755));
    const auto before = folderNames(path("work"));

    const std::string sources[] = {path("work/pipe.ZPF"), "/dev/zero", path("work/folder.ZPF")};
    for (const std::string &source : sources) {
        const struct {
            const char *call;
            std::function<int()> run;
            int result;
        } calls[] = {
            {"AngoGo", [&] { return AngoGo(source.c_str(), path("work/out.ZPF").c_str(), "TXT", " 32", " 0", "pw"); },
             1},
            {"UnAngoGo", [&] { return UnAngoGo(source.c_str(), "pw"); }, 1},
            {"FileSeparateGo", [&] { return FileSeparateGo(source.c_str(), path("work/piece.").c_str(), 100); }, -2},
        };
        for (const auto &c : calls) {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(c.result, resultInChild(c.run, 5)) << c.call << " " << source;
            // Refusal must come at once: each call must return within one second, well inside the
            // child's timeout.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.call << " " << source;
            // Nothing is created in work, not even out.ZPF or a first piece.
            EXPECT_EQ(before, folderNames(path("work"))) << c.call << " " << source;
        }
    }
}

// Named for the parameter: false runs as Unnamed and true as Named, with m_named switching the
// library to named temporary files.
INSTANTIATE_TEST_SUITE_P(TemporaryFiles, KorvalProtectorSafetyTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Named" : "Unnamed"; });

} // namespace
