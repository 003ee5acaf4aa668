/*
 * Checks that destinationPath turns what is typed into the file to restore into. It resolves
 * relative names against the current folder and expands only a bare ~ or ~/. An existing folder,
 * or a name with a trailing slash, is taken as a folder that receives the offered name.
 */
#include "DestinationPath.h"
#include "SplitSetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(DestinationPath, TypedPathsNameTheFileToRestoreInto)
{
    SplitSetFolder folder;
    const std::string current = folder.makeFolder("current");
    const std::string home = folder.makeFolder("home");
    folder.makeFolder("home/out");
    ::setenv("HOME", home.c_str(), 1);
    const struct {
        std::string given;
        std::string destination;
    } cases[] = {
        {"/abs/file.bin", "/abs/file.bin"},
        {"file.bin", current + "/file.bin"},
        {"sub/file.bin", current + "/sub/file.bin"},
        {"~/out/gui.bin", home + "/out/gui.bin"},
        {"~user/x", current + "/~user/x"},
        // A folder is where to restore to: the offered name goes in it.
        {"~", home + "/MEMO.TXT"},
        {"~/out", home + "/out/MEMO.TXT"},
        {".", current + "/./MEMO.TXT"},
        {current, current + "/MEMO.TXT"},
        {"/", "/MEMO.TXT"},
        {"missing/", current + "/missing/MEMO.TXT"},
        {"missing", current + "/missing"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(destinationPath(c.given, "MEMO.TXT", current), c.destination) << c.given;
    // The root joined with a relative name gives /x, not //x.
    EXPECT_EQ(absolutePath("x", "/"), "/x");
}

} // namespace
