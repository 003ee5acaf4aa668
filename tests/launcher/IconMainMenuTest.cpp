// The launcher's main popup menu: its items, captions and separators in order, each running its
// own command.
#include "launcher/gui/IconMainMenu.h"
#include "launcher/core/LauncherMenus.h"
#include "launcher/core/LauncherModel.h"
#include "support/FakePlatform.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zuno;

namespace
{

// Each action is listed as its objectName, a colon, and its text, or "-" for a separator, in menu
// order. Separators carry their own object names, and the menu title is IconMain.
TEST(IconMainMenuTest, ItemsAndSeparatorsComeInTheirOrder)
{
    FakePlatform platform;
    LauncherModel model;
    // The first path is where the extension program is looked for, as the second test shows by
    // checking the started path.
    LauncherMenus commands(platform, model, QStringLiteral("/nonexistent"), QStringLiteral("/usr/bin"));
    QMenu menu;
    fillIconMainMenu(menu, commands, [] {});
    QStringList shown;
    for (QAction *action : menu.actions())
        shown.append(action->objectName() + QLatin1Char(':') + (action->isSeparator() ? "-" : action->text()));
    EXPECT_EQ(shown, QStringList({"mnuZunoKinou:拡張機能", "Dumy2:-", "mnuZunoCall:エクスプローラ", "blank3:-",
                                  "mnuOption:オプション設定", "mnuHelp:ヘルプ", "blank1:-", "mnuVer:バージョン情報",
                                  "blank2:-", "mnuEnd:終了"}));
    EXPECT_EQ(menu.title(), QStringLiteral("IconMain"));
}

// Triggers each item and checks its effect. The exit callback runs only for mnuEnd. Exactly three
// messages result: the version, the missing help file and the failed extension start.
TEST(IconMainMenuTest, EachItemRunsItsCommand)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FakePlatform platform;
    LauncherModel model;
    LauncherMenus commands(platform, model, folder.path(), QStringLiteral("/usr/bin"));
    int options = 0;
    // Only the second hook matters here; it counts requests to open the options window.
    commands.setWindowHooks({[](int) {}, [&](QPoint) { ++options; }});
    int exits = 0;
    QMenu menu;
    fillIconMainMenu(menu, commands, [&] { ++exits; });
    const auto trigger = [&menu](const char *name) {
        QAction *action = menu.findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };

    trigger("mnuVer");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("バージョン情報"));
    trigger("mnuHelp");
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("ヘルプファイルが見付かりません"));
    // The fake's next start reports failure, which brings up the extension error message.
    platform.startResults = {false}; // the extension program cannot be started
    trigger("mnuZunoKinou");
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, folder.path() + QStringLiteral("/zunoex"));
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("拡張機能システムが起動できません"));
    trigger("mnuZunoCall");
    ASSERT_EQ(platform.desktopOpens.size(), 1u);
    trigger("mnuOption");
    EXPECT_EQ(options, 1);
    EXPECT_EQ(exits, 0);
    trigger("mnuEnd");
    EXPECT_EQ(exits, 1);
    // mnuZunoCall, mnuOption and mnuEnd add no messages, so the count stays at three.
    EXPECT_EQ(platform.messages.size(), 3u);
}

} // namespace
