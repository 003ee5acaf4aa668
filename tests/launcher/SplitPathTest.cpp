// Splitting a dropped path into folder and name, with the "OVer" limit of 10 separators.
#include "launcher/core/SplitPath.h"

#include "platform/FakePlatform.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(SplitPath, SplitsAtTheLastSeparator)
{
    struct Case {
        const char *path;
        const char *folder;
        const char *name;
    } cases[] = {
        {"/usr/bin/gedit", "/usr/bin", "gedit"},
        {"/home/太郎/デスクトップ/メモ帳.desktop", "/home/太郎/デスクトップ", "メモ帳.desktop"},
        {"/opt/My Tools/run me", "/opt/My Tools", "run me"},
        {"/gedit", "/", "gedit"}, // a program in the root folder keeps a folder to start in
        {"/a/b/", "/a/b", ""},
        // Exactly ten separators are still fine.
        {"/1/2/3/4/5/6/7/8/9/prog", "/1/2/3/4/5/6/7/8/9", "prog"},
    };
    for (const Case &c : cases) {
        FakePlatform platform;
        QString folder = QStringLiteral("before");
        QString name = QStringLiteral("before");
        EXPECT_TRUE(SplitPath(QString::fromUtf8(c.path), folder, name, platform)) << c.path;
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.path;
        EXPECT_TRUE(platform.messages.empty()) << c.path;
    }
}

TEST(SplitPath, AnEleventhSeparatorGivesOverAndAnEmptyName)
{
    for (const char *path : {"/1/2/3/4/5/6/7/8/9/10/prog", "/1/2/3/4/5/6/7/8/9/10/11/12/13/prog"}) {
        FakePlatform platform;
        QString folder = QStringLiteral("/previous/drop");
        QString name = QStringLiteral("old");
        EXPECT_FALSE(SplitPath(QString::fromLatin1(path), folder, name, platform));
        EXPECT_EQ(folder, QStringLiteral("/previous/drop")) << path;
        EXPECT_TRUE(name.isEmpty()) << path;
        ASSERT_EQ(platform.messages.size(), 1u) << path;
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("OVer"));
        EXPECT_EQ(platform.messages[0].style, MsgStyle::Ok);
        EXPECT_TRUE(platform.messages[0].title.isEmpty());
    }
}

} // namespace
} // namespace zuno
