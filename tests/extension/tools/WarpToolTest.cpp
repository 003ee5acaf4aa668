// The warp button on a real palette: registering by drop, the menu, opening a folder, the removal
// window and the list surviving a restart.
#include "extension/tools/gui/WarpDelPath.h"

#include "../palette/PaletteFixture.h"
#include "PaletteEvents.h"
#include "TreeMaker.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace zuno
{
namespace
{

using test::dropFiles;

// The fixture holds real folders whose names cover plain ASCII, non-ASCII text with a space, and
// an ampersand, plus one plain file for the not-a-folder report.
class WarpToolTest : public test::PaletteFixture
{
  protected:
    QTemporaryDir folders;
    QString one, two, three, file;

    void SetUp() override
    {
        one = folders.filePath(QStringLiteral("one"));
        two = folders.filePath(QString::fromUtf8("二 つ"));
        three = folders.filePath(QStringLiteral("a&b"));
        for (const QString &folder : {one, two, three})
            QDir().mkpath(folder);
        file = folders.filePath(QStringLiteral("note.txt"));
        test::writeFile(file, "x");
    }

    // These are the QAction texts of the palette's warp menu, so an ampersand in a path appears
    // doubled here.
    static QStringList menuCaptions(ExpandForm &palette)
    {
        QStringList captions;
        for (const QAction *action : palette.mnuDumy1->actions())
            captions.append(action->text());
        return captions;
    }

    // The removal window: select rows, press delete, report the rows shown afterwards.
    static FakePlatform::DialogAnswer deleteRows(QList<QList<int>> rounds, QList<QStringList> &shown,
                                                 ExpandForm &palette, QList<QStringList> &menus)
    {
        // The answer runs while the removal window is open. For each round it selects the rows,
        // presses delete, and records both the window's rows and the palette menu at that moment,
        // so the menu is seen to change before the window closes. It then presses the close button
        // and hands back the dialog's result.
        return [rounds, &shown, &palette, &menus](QDialog &dialog) {
            // A reference dynamic_cast throws if some other dialog is shown, so a wrong window
            // fails the test at once.
            auto &window = dynamic_cast<WarpDelPath &>(dialog);
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8("ワープパス削除一覧"));
            EXPECT_EQ(window.Command1->text(), QString::fromUtf8("削　　　　除"));
            EXPECT_EQ(window.Command2->text(), QString::fromUtf8("終　　　了"));
            for (const QList<int> &rows : rounds) {
                window.List1->clearSelection();
                for (int row : rows)
                    window.List1->item(row)->setSelected(true);
                QTest::mouseClick(window.Command1, Qt::LeftButton);
                QStringList now;
                for (int i = 0; i < window.List1->count(); ++i)
                    now.append(window.List1->item(i)->text());
                shown.append(now);
                menus.append(menuCaptions(palette));
            }
            QTest::mouseClick(window.Command2, Qt::LeftButton);
            return window.result();
        };
    }
};

TEST_F(WarpToolTest, ThreeFoldersAndAFileDroppedRegisterTheFoldersAndReportTheFile)
{
    ExpandForm &palette = loaded();
    // The file in the middle does not stop the drop. The three folders register in order, and the
    // menu holds them plus the removal entry, four actions in all, with one message naming the
    // file.
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::Warp), {one, file, two, three}));
    EXPECT_EQ(palette.settings.WarpFolders, (QStringList{one, two, three}));
    ASSERT_EQ(palette.mnuWarp.size(), 4);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8("ワープの登録はフォルダのみです。"));
    EXPECT_EQ(platform.messages[0].title, file);
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_TRUE(platform.sounds.empty()); // no sound for a drop here

    // The same folder again is a second entry.
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::Warp), {one}));
    // A folder dropped again is appended as a duplicate rather than ignored.
    EXPECT_EQ(palette.settings.WarpFolders, (QStringList{one, two, three, one}));

    // A vanished item stops the rest of its drop.
    platform.messages.clear();
    // two is registered before the missing path stops the drop, so the list grows from four to
    // five and one is not added again.
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::Warp), {two, folders.filePath(QStringLiteral("gone")), one}));
    EXPECT_EQ(palette.settings.WarpFolders.size(), 5);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8("フォルダ情報が取れません"));
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8("ﾄﾞﾗｲﾌﾞの準備ができていないのでは？"));
}

TEST_F(WarpToolTest, TheButtonPopsTheMenuUpAndAnEntryOpensItsFolder)
{
    ExpandForm &palette = loaded();
    ASSERT_TRUE(dropFiles(palette.image(PaletteButton::Warp), {one, two, three}));
    platform.sounds.clear();
    // The queued answer picks action 3, the third folder "a&b", because action 0 is the removal
    // entry.
    platform.menuAnswers.push_back([](QMenu &menu) { return menu.actions().at(3); });
    QTest::mouseClick(palette.image(PaletteButton::Warp), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(platform.menuTexts.size(), 1u);
    // The captions are the paths as dropped ("&" is no shortcut key).
    EXPECT_EQ(platform.menuTexts[0].size(), 4);
    EXPECT_EQ(platform.menuTexts[0][0], QString::fromUtf8("ワープ登録削除"));
    // replace changes three in place, which is why the opened-folder check below builds the path
    // again from folders.
    EXPECT_EQ(platform.menuTexts[0][3], three.replace(QLatin1Char('&'), QLatin1String("&&")));
    // The desktop open receives the real path with a single ampersand, not the doubled caption.
    EXPECT_EQ(platform.desktopOpens, std::vector<QString>{folders.filePath(QStringLiteral("a&b"))});
    // One sound for the button, one for the chosen entry.
    EXPECT_EQ(platform.sounds.size(), 2u);
}

TEST_F(WarpToolTest, DeletingTheMiddleKeepsOrderAndSurvivesARestart)
{
    {
        ExpandForm &palette = loaded();
        ASSERT_TRUE(dropFiles(palette.image(PaletteButton::Warp), {one, two, three}));
        QList<QStringList> shown;
        QList<QStringList> menus;
        // Row 0 alone changes nothing; then the middle folder (row 2) goes.
        platform.dialogAnswers.push_back(deleteRows({{0}, {2}}, shown, palette, menus));
        // Triggering entry 0 opens the removal window through the queued dialog answer and runs it
        // to the end, so shown and menus are filled once trigger returns.
        palette.mnuWarp[0]->trigger();
        ASSERT_EQ(shown.size(), 2);
        const QString removeEntry = QString::fromUtf8("ワープ登録削除");
        EXPECT_EQ(shown[0], (QStringList{removeEntry, one, two, three}));
        EXPECT_EQ(shown[1], (QStringList{removeEntry, one, three}));
        EXPECT_EQ(menus[1], (QStringList{removeEntry, one, folders.filePath(QStringLiteral("a&&b"))}));
        EXPECT_EQ(palette.settings.WarpFolders, (QStringList{one, three}));
        EXPECT_EQ(palette.mnuWarp.size(), 3);
        palette.close();
    }
    // The saved ini file ends with the remaining folders in list order, each as a quoted path in
    // the file-name encoding followed by CRLF.
    EXPECT_TRUE(iniBytes().endsWith("\"" + QFile::encodeName(one) + "\"\r\n\"" + QFile::encodeName(three) + "\"\r\n"));
    // Destroying the first palette and loading a new one shows that the shortened list is read
    // back from the saved settings.
    form.reset();
    ExpandForm &again = load();
    EXPECT_EQ(again.settings.WarpFolders, (QStringList{one, three}));
    EXPECT_EQ(again.mnuWarp.size(), 3);
}

TEST_F(WarpToolTest, RemovalWindowWithNoFoldersListsOnlyItsOwnRow)
{
    ExpandForm &palette = loaded();
    QList<QStringList> shown;
    QList<QStringList> menus;
    platform.dialogAnswers.push_back(deleteRows({{0}}, shown, palette, menus));
    // Calling the click handler directly reaches the same window. With no folders, both the window
    // and the menu hold only the removal entry, and deleting row 0 leaves them as they were.
    palette.mnuWarp_Click(0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringList{QString::fromUtf8("ワープ登録削除")});
    EXPECT_EQ(menus[0], QStringList{QString::fromUtf8("ワープ登録削除")});
}

} // namespace
} // namespace zuno
