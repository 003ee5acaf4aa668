// The drag stock and the shortcut button on a real palette: drops, the drag out, the menu and its
// list, and the shortcuts the shared list becomes.
#include "extension/tools/gui/DragStockTool.h"

#include "../palette/PaletteFixture.h"
#include "PaletteEvents.h"
#include "TreeMaker.h"
#include "XdgFolders.h"

#include "extension/tools/core/ShellLinks.h"
#include "extension/tools/gui/DragInfoListForm.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

namespace zuno
{
namespace
{

using test::dropFiles;
using test::moveMouse;

// Gives each test its own XDG folders and five items to drop. The helpers reach the stock tool and
// its loaded image on the palette.
class DragStockToolTest : public test::PaletteFixture
{
  protected:
    test::XdgFolders xdg;
    QTemporaryDir items;
    QStringList five;

    // Builds four files and one folder, in this order. The names carry blanks, a non-ASCII folder
    // name and double quotes, and five keeps the same order for later comparisons.
    void SetUp() override
    {
        for (const char *name : {"a.txt", "b c.txt", "写真", "d", "e \"q\".sh"}) {
            const QString path = items.filePath(QString::fromUtf8(name));
            if (QByteArray(name) == "写真")
                QDir().mkpath(path);
            else
                test::writeFile(path, "x");
            five.append(path);
        }
    }

    // The tool behind DragStockP, cast down to reach its list and its loaded state.
    DragStockTool &tool(ExpandForm &palette)
    {
        return *dynamic_cast<DragStockTool *>(palette.tool(PaletteButton::DragStockP));
    }
    // The image shown once the stock holds items. Drops and drags on a loaded stock go here, while
    // an empty stock takes its drop on dragstok.
    QLabel *loadedImage(ExpandForm &palette) { return palette.image(PaletteButton::DragStockP); }
};

TEST_F(DragStockToolTest, FiveItemsAreHeldInOrderAndDraggedOutAsFileUrlsCopyOnly)
{
    ExpandForm &palette = loaded();
    DragStockTool &stock = tool(palette);
    // dragstok and ShortCut resolve to one tool object, which is why a shortcut drop later changes
    // the stock's list.
    ASSERT_EQ(palette.tool(PaletteButton::dragstok), palette.tool(PaletteButton::ShortCut));
    EXPECT_FALSE(stock.isLoaded());

    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::dragstok), five));
    // DragStockLast is the index of the last item: 4 for five items, and 1 for two.
    EXPECT_EQ(stock.list.DragStockLast, 4);
    EXPECT_EQ(stock.list.items(), five);
    EXPECT_TRUE(stock.isLoaded());
    // Loading the stock plays one sound. The shortcut drop in a later test plays none.
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath(QStringLiteral("kinou.wav"))});

    // 20 pixels in both axes with the left button: no drag yet; the caption is the loaded one.
    QLabel *image = loadedImage(palette);
    // Moving from (5,5) to (25,25) covers 20 pixels in each axis and stays below the threshold.
    // The move to (26,5) is 21 pixels across and starts the drag.
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    moveMouse(image, QPoint(25, 25), Qt::LeftButton);
    EXPECT_TRUE(platform.drags.empty());
    EXPECT_EQ(palette.windowTitle(), QString::fromUtf8("ズノﾗﾝﾁｬｰ拡張機能  [ ﾄﾞﾗｯｸﾞ待機中 ]"));
    // 21 in one axis: the drag.
    moveMouse(image, QPoint(26, 5), Qt::LeftButton);
    ASSERT_EQ(platform.drags.size(), 1u);
    const FakePlatform::Drag &drag = platform.drags[0];
    EXPECT_EQ(drag.supported, Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(drag.preferred, Qt::CopyAction);
    // The drag carries a URI list whose local-file URLs give back the five paths in drop order,
    // with blanks and quotes intact.
    ASSERT_TRUE(drag.data->hasFormat(QStringLiteral("text/uri-list")));
    QStringList carried;
    for (const QUrl &url : drag.data->urls()) {
        EXPECT_TRUE(url.isLocalFile());
        carried.append(url.toLocalFile());
    }
    EXPECT_EQ(carried, five);
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(26, 5));
    EXPECT_TRUE(platform.menuTexts.empty()); // a drag is no click
    EXPECT_TRUE(stock.isLoaded());           // the stock stays for the next drag

    // Upwards and leftwards count too; the right button never drags.
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    // From (30,30) up to (30,9) is 21 pixels upward, enough for a second drag.
    moveMouse(image, QPoint(30, 9), Qt::LeftButton);
    EXPECT_EQ(platform.drags.size(), 2u);
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(30, 9));
    // After a right press, even a move that reports both buttons held starts nothing, so the count
    // stays at 2.
    QTest::mousePress(image, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    moveMouse(image, QPoint(200, 200), Qt::RightButton);
    moveMouse(image, QPoint(200, 200), Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(image, Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(platform.drags.size(), 2u);
}

TEST_F(DragStockToolTest, ADropOnTheLoadedButtonReplacesAndTheMenuListsAndReleases)
{
    ExpandForm &palette = loaded();
    DragStockTool &stock = tool(palette);
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::dragstok), five));
    // A second drop on the loaded image replaces the whole stock rather than adding to it, and
    // keeps the new order.
    ASSERT_TRUE(dropFiles(loadedImage(palette), {five[2], five[0]}));
    EXPECT_EQ(stock.list.DragStockLast, 1);
    EXPECT_EQ(stock.list.items(), (QStringList{five[2], five[0]}));
    EXPECT_TRUE(stock.isLoaded());

    // A click pops mnudumy3 up; its list window shows the items, one row each.
    QStringList rows;
    // The menu callback checks which menu popped up and returns the action to trigger. mnuDragList
    // opens the list window, which the dialog callback handles.
    platform.menuAnswers.push_back([&](QMenu &menu) {
        EXPECT_EQ(&menu, palette.mnudumy3);
        return palette.mnuDragList;
    });
    platform.dialogAnswers.push_back([&](QDialog &dialog) {
        auto &form = dynamic_cast<DragInfoListForm &>(dialog);
        for (int i = 0; i < form.List1->count(); ++i)
            rows.append(form.List1->item(i)->text());
        // Placed from the screen centre: 1280x1024 pixels at 15 twips each.
        EXPECT_EQ(form.pos(), QPoint((9600 - 3600) / 15, (7680 - 1605) / 15));
        return int(QDialog::Accepted);
    });
    QLabel *image = loadedImage(palette);
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(platform.menuTexts.size(), 1u);
    // The menu lists its two entries in this order.
    EXPECT_EQ(platform.menuTexts[0],
              (QStringList{QString::fromUtf8("ﾄﾞﾗｯｸﾞﾘｽﾄ一覧"), QString::fromUtf8("ﾄﾞﾗｯｸﾞ情報解放")}));
    EXPECT_EQ(platform.dialogTitles, std::vector<QString>{QString::fromUtf8("ドラッグ情報一覧")});
    EXPECT_EQ(rows, (QStringList{five[2], five[0]}));

    // Releasing: the empty state again and an empty list.
    platform.menuAnswers.push_back([&](QMenu &) { return palette.mnuDragInfoFree; });
    QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(stock.isLoaded());
    EXPECT_TRUE(stock.list.isEmpty());
    // After release, DragStock still holds one empty string rather than nothing, yet isEmpty
    // reports the list empty.
    EXPECT_EQ(stock.list.DragStock, QStringList{QString()});
}

TEST_F(DragStockToolTest, AShortcutDropEmptiesTheStockAndStartupGetsTheEntries)
{
    ExpandForm &palette = loaded();
    DragStockTool &stock = tool(palette);
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::dragstok), five));
    // Counted here so that the check below shows this drop added no sound.
    const size_t soundsBefore = platform.sounds.size();

    QStringList heldWhileAsked;
    // Captured while the menu is up: the shortcut drop has already replaced the stock with the two
    // dropped items. The stock is emptied once the chosen action is done.
    platform.menuAnswers.push_back([&](QMenu &menu) {
        EXPECT_EQ(&menu, palette.dumy2);
        heldWhileAsked = stock.list.items();
        return palette.mnuLinkStartUp;
    });
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), {five[0], five[2]}));
    EXPECT_EQ(platform.menuTexts[0],
              (QStringList{QString::fromUtf8("スタートアップに登録"), QString::fromUtf8("プログラムに登録")}));
    EXPECT_EQ(heldWhileAsked, (QStringList{five[0], five[2]}));
    EXPECT_FALSE(stock.isLoaded()); // the drag stock is empty again
    EXPECT_TRUE(stock.list.isEmpty());
    EXPECT_EQ(platform.sounds.size(), soundsBefore); // no sound for this drop
    const QString suffix = QString::fromUtf8("へのｼｮｰﾄｶｯﾄ.desktop");
    // There is one autostart entry per item, named from the file name plus the suffix, and the
    // folder gets one too. Nothing goes to applications, and each entry validates with an empty
    // error string.
    EXPECT_EQ(test::XdgFolders::filesBelow(xdg.autostart()),
              (QStringList{QStringLiteral("a.txt") + suffix, QString::fromUtf8("写真") + suffix}));
    EXPECT_TRUE(test::XdgFolders::filesBelow(xdg.applications()).isEmpty());
    for (const QString &file : test::XdgFolders::filesBelow(xdg.autostart()))
        EXPECT_EQ(test::XdgFolders::validate(xdg.autostart() + file), QString());

    // The same again: each existing entry is reported and kept.
    platform.menuAnswers.push_back([&](QMenu &) { return palette.mnuLinkStartUp; });
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), {five[0]}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8("a.txt ：ﾘﾝｸﾌｧｲﾙが作成できませんでした．"));
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("登録ﾘﾝｸﾌｧｲﾙ作成ｴﾗｰ"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
}

TEST_F(DragStockToolTest, AGroupGetsTheEntriesInTheGroupAndInApplications)
{
    ExpandForm &palette = loaded();
    platform.menuAnswers.push_back([&](QMenu &) { return palette.mnuLinkProgMaking; });
    // The group name has a blank and non-ASCII letters. The box is asked once with its own prompt,
    // title and default.
    platform.inputAnswers.push_back(QString::fromUtf8("道具 箱"));
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), {five[4]}));
    EXPECT_EQ(platform.inputPrompts,
              std::vector<QString>{QString::fromUtf8("ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙに登録するｸﾞﾙｰﾌﾟ名を入力して下さい")});
    EXPECT_EQ(platform.inputTitles, std::vector<QString>{QString::fromUtf8("ﾌﾟﾛｸﾞﾗﾑﾌｫﾙﾀﾞ作成")});
    EXPECT_EQ(platform.inputDefaults, std::vector<QString>{QString::fromUtf8("新しいｸﾞﾙｰﾌﾟ")});
    const QString link = QString::fromUtf8("e \"q\".shへのｼｮｰﾄｶｯﾄ.desktop");
    // The link lands both at the top of applications and inside the group folder, next to the
    // group's .directory file. The expected list is sorted to compare with filesBelow's listing.
    QStringList expected{link, QString::fromUtf8("道具 箱/") + link, QString::fromUtf8("道具 箱/道具 箱.directory")};
    expected.sort();
    EXPECT_EQ(test::XdgFolders::filesBelow(xdg.applications()), expected);
    // The group's menu file also exists at the path ShellLinks::groupMenuFile gives, and the
    // shortcut drop has emptied the stock.
    EXPECT_TRUE(QFileInfo::exists(ShellLinks::groupMenuFile(QString::fromUtf8("道具 箱"))));
    EXPECT_TRUE(tool(palette).list.isEmpty());
}

TEST_F(DragStockToolTest, TheIdleTimerRestsWhileTheShortcutMenuIsUp)
{
    // With this ini and the palette shown, Timer1 is running, as asserted. The menu callback
    // samples it while the menu is up.
    writeDefaultIni(" 3");
    ExpandForm &palette = load();
    palette.show();
    ASSERT_TRUE(palette.Timer1->isActive());
    bool activeDuring = true;
    platform.menuAnswers.push_back([&](QMenu &) {
        activeDuring = palette.Timer1->isActive();
        // Returning null dismisses the menu, after which the timer runs again.
        return nullptr;
    });
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), five));
    EXPECT_FALSE(activeDuring);
    EXPECT_TRUE(palette.Timer1->isActive());
}

TEST_F(DragStockToolTest, CancellingTheGroupNameCreatesNothingAndEmptiesTheList)
{
    ExpandForm &palette = loaded();
    // A cancelled box (nullopt) and an empty name end the same way: no group, nothing under the
    // data or config home, and an emptied list.
    for (const std::optional<QString> &answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        platform.menuAnswers.push_back([&](QMenu &) { return palette.mnuLinkProgMaking; });
        platform.inputAnswers.push_back(answer);
        ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), five));
        EXPECT_TRUE(tool(palette).list.isEmpty());
    }
    EXPECT_TRUE(test::XdgFolders::filesBelow(xdg.dataHome()).isEmpty());
    EXPECT_TRUE(test::XdgFolders::filesBelow(xdg.configHome()).isEmpty());

    // A dismissed menu makes nothing and keeps the items.
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), five));
    EXPECT_EQ(tool(palette).list.items(), five);
    EXPECT_TRUE(test::XdgFolders::filesBelow(xdg.dataHome()).isEmpty());
}

TEST_F(DragStockToolTest, AFolderThatCannotBeFoundIsReportedAndTheListStays)
{
    ExpandForm &palette = loaded();
    // XDG_CONFIG_HOME names a plain file, so no autostart folder can exist below it. The failure
    // gives one message with style 16 and, unlike a successful registration, leaves the dropped
    // item in the stock.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(five[0])); // a file: no autostart folder below it
    platform.menuAnswers.push_back([&](QMenu &) { return palette.mnuLinkStartUp; });
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::ShortCut), {five[1]}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8("設定ﾌｫﾙﾀﾞが見つかりません"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_EQ(tool(palette).list.items(), QStringList{five[1]});
}

} // namespace
} // namespace zuno
