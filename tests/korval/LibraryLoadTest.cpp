// Loads the built libkorval.so from the program folder by path and calls it through dlsym, as the
// palette does; checks that it exports exactly its interface.
#include "KorvalTestSupport.h"
#include "korval.h"

#include <cstdio>
#include <dlfcn.h>
#include <set>

using namespace korvaltest;

namespace
{

// Both dlopen and the nm listing use this path, so the two tests look at the same file; without
// ZUNO_PROGRAM_DIR it is libkorval.so in the current folder.
std::string libraryPath()
{
    const char *folder = std::getenv("ZUNO_PROGRAM_DIR");
    return std::string(folder ? folder : ".") + "/libkorval.so";
}

// Every symbol the library may define for dynamic linking. The export test compares for equality,
// so a new export must be added here or that test fails.
const std::set<std::string> kInterface = {"AngoGo",
                                          "UnAngoGo",
                                          "FileSeparateGo",
                                          "DirFind",
                                          "DirFindN",
                                          "DirFindKill",
                                          "FileFind",
                                          "FileFindN",
                                          "GetLinkFileFullPath",
                                          "IncludeWordCheck",
                                          "KorvalSetPromptHandler"};

// Counts calls to answerOk. It is a global because the handler is passed as a plain function
// pointer that can carry no state.
int g_prompts = 0;
int32_t answerOk(const char *, const char *, int32_t)
{
    ++g_prompts;
    return 1;
}

class KorvalLibraryLoadTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here
        // rather than at the first call.
        m_library = ::dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, m_library) << ::dlerror();
    }
    void TearDown() override
    {
        // SetUp may have stopped at its assertion with m_library still null.
        if (m_library)
            ::dlclose(m_library);
        TempFolderTest::TearDown();
    }

    template <typename F> F function(const char *name)
    {
        // A missing symbol records a failure and yields a null pointer; each test asserts its
        // pointers before calling them.
        void *symbol = ::dlsym(m_library, name);
        EXPECT_NE(nullptr, symbol) << name;
        return reinterpret_cast<F>(symbol);
    }

    void *m_library = nullptr;
};

TEST_F(KorvalLibraryLoadTest, ExportsExactlyItsInterface)
{
    for (const std::string &name : kInterface)
        EXPECT_NE(nullptr, ::dlsym(m_library, name.c_str())) << name;

    // nm prints each defined dynamic symbol as address, type letter and name; lines that do not
    // split into three fields are not counted.
    const std::string command = "nm -D --defined-only '" + libraryPath() + "'";
    std::FILE *pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::set<std::string> exported;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], type[8], name[900];
        if (std::sscanf(line, "%63s %7s %899s", address, type, name) == 3)
            exported.insert(name);
    }
    ASSERT_EQ(0, ::pclose(pipe));
    // Equality fails on an extra export as well as on a missing one.
    EXPECT_EQ(kInterface, exported);
}

TEST_F(KorvalLibraryLoadTest, ProtectsAndRestoresThroughTheLoadedLibrary)
{
    auto angoGo = function<decltype(&AngoGo)>("AngoGo");
    auto unAngoGo = function<decltype(&UnAngoGo)>("UnAngoGo");
    ASSERT_TRUE(angoGo && unAngoGo);
    writeText(path("abc.TXT"), "abc");
    ASSERT_EQ(0, angoGo(path("abc.TXT").c_str(), path("abc.ZPF").c_str(), "TXT", " 32", " 3", "pw"));
    const Bytes file = readBytes(path("abc.ZPF"));
    // A 50-byte header and 4 bytes after it for the 3 bytes of text.
    ASSERT_EQ(54u, file.size());
    EXPECT_EQ((Bytes{0x9E, 0x9E, 0x9D, 0x9C}), Bytes(file.begin() + 50, file.end()));
    ::unlink(path("abc.TXT").c_str());
    // The password is compared byte for byte, so PW is refused with 7 and no .TXT file is written.
    EXPECT_EQ(7, unAngoGo(path("abc.ZPF").c_str(), "PW"));
    EXPECT_FALSE(exists(path("abc.TXT")));
    EXPECT_EQ(0, unAngoGo(path("abc.ZPF").c_str(), "pw"));
    EXPECT_EQ((Bytes{'a', 'b', 'c'}), readBytes(path("abc.TXT")));
}

TEST_F(KorvalLibraryLoadTest, SplitsWithTheInstalledPromptHandler)
{
    auto setHandler = function<decltype(&KorvalSetPromptHandler)>("KorvalSetPromptHandler");
    auto separate = function<decltype(&FileSeparateGo)>("FileSeparateGo");
    ASSERT_TRUE(setHandler && separate);
    writeBytes(path("big.bin"), randomBytes(2500000, 1));
    g_prompts = 0;
    // The library keeps the handler between calls; it is reset below so that no later call reaches
    // this test's function.
    setHandler(&answerOk);
    // 2 500 000 bytes in pieces of 1 300 000 give 2 pieces, the second of 1 200 000 bytes, named
    // big.2.
    EXPECT_EQ(2, separate(path("big.bin").c_str(), path("big.").c_str(), 1300000));
    setHandler(nullptr);
    EXPECT_EQ(1, g_prompts);
    EXPECT_EQ(1200000u, readBytes(path("big.2")).size());
}

TEST_F(KorvalLibraryLoadTest, SearchesThroughTheLoadedLibrary)
{
    auto dirFind = function<decltype(&DirFind)>("DirFind");
    auto dirFindN = function<decltype(&DirFindN)>("DirFindN");
    auto wordCheck = function<decltype(&IncludeWordCheck)>("IncludeWordCheck");
    ASSERT_TRUE(dirFind && dirFindN && wordCheck);
    ASSERT_EQ(0, ::mkdir(path("sub").c_str(), 0755));
    writeText(path("note.txt"), "some text");
    char name[260];
    // note.txt is a plain file and is not expected among the names; sub comes from the next
    // DirFindN, and the call after that gives 0.
    EXPECT_EQ(0, dirFind(path("*.*").c_str(), name));
    EXPECT_EQ(1, dirFindN(name));
    EXPECT_STREQ("sub", name);
    EXPECT_EQ(0, dirFindN(name));
    EXPECT_EQ(1, wordCheck(path("note.txt").c_str(), "TEXT", 1));
}

} // namespace
