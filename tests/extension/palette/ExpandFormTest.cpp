// Start-up, the settings file, the layout and the idle minimise of the palette window.
#include "PaletteFixture.h"

#include "support/FullDisk.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace zuno
{
namespace
{

using test::iniLines;

class ExpandFormTest : public test::PaletteFixture
{
};

// Each command line lacks the token at its very start (empty, the token after a space, other
// text), and each one gives exactly one message and no start.
TEST_F(ExpandFormTest, CommandLineWithoutTheTokenEndsWithTheMessage)
{
    writeDefaultIni();
    for (const QString &commandLine : {QString(), QStringLiteral(" @MzcyYpbzfi@"), QStringLiteral("zunoex")}) {
        platform.messages.clear();
        // A fresh palette per line, so each start is judged on its own.
        ExpandForm palette(platform, keys, dir.path());
        EXPECT_FALSE(palette.Form_Load(commandLine)) << commandLine.toStdString();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("ズノランチャーから起動してください"));
        EXPECT_EQ(styleCode(platform.messages[0].style), 16);
        EXPECT_TRUE(platform.messages[0].title.isEmpty()); // the program's title
    }
}

TEST_F(ExpandFormTest, LowerCaseTokenWithMoreTextStarts)
{
    writeDefaultIni();
    // The token is matched regardless of case, and text may follow it.
    load("@mzcyypbzfi@ more");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ExpandFormTest, SecondInstanceEndsSilently)
{
    // With another instance reported, start-up ends before any settings are read: no ini was
    // written here, yet no message appears.
    platform.otherInstanceRunning = true;
    ExpandForm palette(platform, keys, dir.path());
    EXPECT_FALSE(palette.Form_Load(QStringLiteral("@MzcyYpbzfi@")));
    EXPECT_TRUE(platform.messages.empty()); // not even the missing settings file
}

TEST_F(ExpandFormTest, MissingSettingsFileIsReportedOnceAndCreatedAtClose)
{
    // With no ini, loading reports that once and falls back to sound off, not on top, zero minutes
    // and only the delete entry in the warp menu.
    ExpandForm &palette = load();
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("拡張機能初期化ファイルが開けません")});
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_FALSE(palette.settings.SoundOn);
    EXPECT_FALSE(palette.settings.AlwaysOnTop);
    EXPECT_EQ(palette.settings.AutoMinimizeMinutes, 0);
    EXPECT_EQ(palette.mnuWarp.size(), 1);

    // The position is saved in twips, vertical first: y 20 and x 40 at 15 twips per pixel give "
    // 300" and " 600"; the booleans are written as " False" and the minutes as " 0".
    palette.move(40, 20);
    palette.close();
    EXPECT_EQ(iniBytes(), iniLines({" 300", " 600", " False", " False", " 0"}));
}

TEST_F(ExpandFormTest, FourLinesGiveTheReadingMessageAndKeepTheFourValues)
{
    // Only four of the five lines: the reading message shows, but the values read are kept; 750
    // and 1500 twips at 15 twips per pixel place the window at (100, 50).
    writeIni(iniLines({" 750", " 1500", "True", "True"}));
    ExpandForm &palette = load();
    ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("拡張機能初期化ファイルの読み込みに失敗しました。")});
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_TRUE(palette.settings.SoundOn);
    EXPECT_TRUE(palette.settings.AlwaysOnTop);
    EXPECT_EQ(palette.pos(), QPoint(100, 50));
    EXPECT_TRUE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ExpandFormTest, ClosingWritesThePositionAndWarpFoldersInOrder)
{
    // Lines after the fifth are warp folders, and they follow the fixed delete entry in the menu
    // in file order.
    writeIni(iniLines({" 1500", " 3000", "True", " False", " 5", "/srv/写真", "/home/u/a b"}));
    ExpandForm &palette = load();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(palette.pos(), QPoint(200, 100));
    ASSERT_EQ(palette.mnuWarp.size(), 3);
    EXPECT_EQ(palette.mnuWarp[0]->text(), QStringLiteral("ワープ登録削除"));
    EXPECT_EQ(palette.mnuWarp[1]->text(), QStringLiteral("/srv/写真"));
    EXPECT_EQ(palette.mnuWarp[2]->text(), QStringLiteral("/home/u/a b"));

    // move(10, 30) is written as y 450 and x 150 twips; the other lines go back as read, including
    // the spacing of True and False.
    palette.move(10, 30);
    palette.close();
    EXPECT_EQ(iniBytes(), iniLines({" 450", " 150", "True", " False", " 5", "/srv/写真", "/home/u/a b"}));
}

TEST_F(ExpandFormTest, ClosingOnAFullDiskKeepsTheOldFileAndSaysSo)
{
    // ZunoEx.ini of about 1 KB and of about 64 KB (many warp folders).
    for (int folders : {10, 640}) {
        // Each folder line is about 100 bytes once quoted and ended, so 10 and 640 folders give
        // files of about 1 KB and 64 KB.
        std::vector<QByteArray> lines = {" 1500", " 3000", "True", " False", " 5"};
        for (int i = 0; i < folders; ++i)
            lines.push_back("/home/u/warp/" + QByteArray(80, 'w') + QByteArray::number(i));
        QByteArray old;
        for (const QByteArray &line : lines)
            old += "\"" + line + "\"\r\n";
        writeIni(old);
        platform.messages.clear();
        ExpandForm &palette = load();
        ASSERT_TRUE(platform.messages.empty());
        palette.show();
        palette.move(10, 30); // a change the close would save
        {
            // The 100-byte limit is below either file's size, so the save cannot be completed;
            // active() confirms that the limit took hold.
            test::FileSizeLimit fullDisk(100);
            ASSERT_TRUE(fullDisk.active());
            palette.close();
        }
        // The old file stays intact byte for byte, one message says the write failed, and no
        // leftover temporary file remains in the folder.
        EXPECT_EQ(iniBytes(), old) << old.size() << " bytes";
        ASSERT_EQ(platform.messageTexts(), QStringList{QStringLiteral("拡張機能初期化ファイルに書き込めません")});
        EXPECT_EQ(styleCode(platform.messages[0].style), 16);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZunoEx.ini"});
        // The fixture's palette is reset so that the next round loads a new one from the file just
        // written.
        form.reset();
    }
}

TEST_F(ExpandFormTest, ClosingWhileMinimisedWritesZeroPositions)
{
    writeIni(iniLines({" 1500", " 3000", " False", "True", " 2", "/w"}));
    ExpandForm &palette = load();
    palette.show();
    // A minimised window writes its position as "0" twice, unpadded, while the other lines keep
    // the form they were read in.
    palette.showMinimized();
    ASSERT_TRUE(palette.isMinimized());
    palette.close();
    EXPECT_EQ(iniBytes(), iniLines({"0", "0", " False", "True", " 2", "/w"}));
}

TEST_F(ExpandFormTest, ScreenCentreIsHalfTheScreenInTwips)
{
    writeDefaultIni();
    // 1280 by 1023 pixels at 15 twips per pixel make 19200 by 15345 twips; the halves are 9600 and
    // 7672.5, which rounds to the even 7672.
    platform.screenSize = QSize(1280, 1023);
    ExpandForm &palette = load();
    EXPECT_EQ(palette.ScreenCenterX, 9600);
    EXPECT_EQ(palette.ScreenCenterY, 7672); // 7672.5: halves round to the even neighbour
}

// Where the buttons stand at a resolution: twips per pixel, Picture1's size and each button's Left.
struct LayoutCase {
    // Twips per pixel on both axes, the strip's expected size in pixels, the side of each square
    // button and each button's x position.
    double twipsPerPixel;
    QSize picture;
    int buttonSize;
    int lefts[13]; // in the order of the button table
};

TEST_F(ExpandFormTest, ButtonsStandAtTheirTwipsAndTheWindowKeepsItsSize)
{
    // At 12 twips per pixel the 96-DPI places scale by 15/12: 14 px is 210 twips, 17.5, so 18; 46
    // is 690 twips, 57.5, so 58; 32-pixel buttons become 40, and 555 twips is 46.25, so 46.
    const LayoutCase cases[] = {
        // 96 DPI: 6180 x 555 twips is 412 x 37 pixels; no button moves, none reflows.
        {15, {412, 37}, 32, {14, 46, 76, 76, 110, 142, 174, 206, 238, 270, 302, 334, 366}},
        // 120 DPI: 12 twips per pixel, halves to the even neighbour.
        {12, {515, 46}, 40, {18, 58, 95, 95, 138, 178, 218, 258, 298, 338, 378, 418, 458}},
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.twipsPerPixel);
        platform.twipsX = platform.twipsY = c.twipsPerPixel;
        writeDefaultIni();
        ExpandForm &palette = load();
        palette.show();
        EXPECT_EQ(palette.Picture1->size(), c.picture);
        const int top = 2; // 30 twips: 2 pixels, and 2.5 to the even neighbour
        for (const PaletteButtonInfo &info : paletteButtons()) {
            // Lefts are indexed by the button's enum value; the two equal entries put two pictures
            // on the same square.
            const QRect expected(c.lefts[static_cast<int>(info.id)], top, c.buttonSize, c.buttonSize);
            EXPECT_EQ(palette.image(info.id)->geometry(), expected) << info.name;
            // A pressed image, where a button has one, stands exactly over its button.
            if (QLabel *pressed = palette.pressedImage(info.id)) {
                EXPECT_EQ(pressed->geometry(), expected) << info.pressedName;
            }
        }
        // The window cannot be resized, and an options reload places everything the same way.
        const QSize windowSize(c.picture.width() + 4, c.picture.height() + 4);
        EXPECT_EQ(palette.size(), windowSize);
        EXPECT_EQ(palette.minimumSize(), windowSize);
        EXPECT_EQ(palette.maximumSize(), windowSize);
        const QRect helpBefore = palette.image(PaletteButton::Myhelp)->geometry();
        // Reloading the options lays the buttons out again at the same places; the help button
        // stands for all of them.
        palette.reloadPalette();
        EXPECT_EQ(palette.image(PaletteButton::Myhelp)->geometry(), helpBefore);
        EXPECT_EQ(palette.size(), windowSize);
        form.reset();
    }
}

TEST_F(ExpandFormTest, IdlePaletteMinimisesAfterTheSetMinutes)
{
    // " 3" sets the auto-minimise minutes to 3, and each timer tick counts as one idle minute.
    writeDefaultIni(" 3");
    ExpandForm &palette = load();
    palette.show();
    EXPECT_TRUE(palette.Timer1->isActive());
    EXPECT_EQ(palette.Timer1->interval(), 60000);

    // Two idle minutes, then activity resets the count, so two more ticks are not enough and the
    // third tick after the reset minimises the palette and stops the timer.
    palette.Timer1_Timer();
    palette.Timer1_Timer();
    palette.button_MouseMove(PaletteButton::Ango); // activity: the count starts again
    palette.Timer1_Timer();
    palette.Timer1_Timer();
    EXPECT_FALSE(palette.isMinimized());
    palette.Timer1_Timer();
    EXPECT_TRUE(palette.isMinimized());
    EXPECT_FALSE(palette.Timer1->isActive());

    palette.showNormal(); // restoring arms the timer again
    EXPECT_TRUE(palette.Timer1->isActive());
    EXPECT_EQ(palette.idle.IdleMinutes, 0);
}

TEST_F(ExpandFormTest, SystemInformationAndLoadedDragStockDoNotCountAsActivity)
{
    writeDefaultIni(" 3");
    ExpandForm &palette = load();
    palette.show();
    palette.Timer1_Timer();
    // Moving over system information or over the loaded drag stock leaves the count running, so
    // three ticks still minimise.
    palette.button_MouseMove(PaletteButton::Sysinfo);
    palette.Timer1_Timer();
    palette.button_MouseMove(PaletteButton::DragStockP);
    palette.Timer1_Timer();
    EXPECT_TRUE(palette.isMinimized());
}

TEST_F(ExpandFormTest, ActivityResetsTheCount)
{
    writeDefaultIni(" 3");
    ExpandForm &palette = load();
    struct Activity {
        const char *what;
        std::function<void()> act;
    };
    // Each activity starts from two idle minutes and must bring the count back to 0; pressing
    // system information counts as activity, though hovering over it does not, as the last check
    // shows.
    const Activity activities[] = {
        {"Picture1", [&] { palette.Picture1_MouseMove(); }},
        {"window", [&] { palette.Form_MouseMove(); }},
        {"dragstok", [&] { palette.button_MouseMove(PaletteButton::dragstok); }},
        {"Sysinfo pressed", [&] { palette.button_MouseDown(PaletteButton::Sysinfo); }},
        {"Myhelp", [&] { palette.button_MouseMove(PaletteButton::Myhelp); }},
    };
    for (const Activity &a : activities) {
        palette.idle.IdleMinutes = 2;
        a.act();
        EXPECT_EQ(palette.idle.IdleMinutes, 0) << a.what;
    }
    palette.idle.IdleMinutes = 2;
    palette.button_MouseMove(PaletteButton::Sysinfo);
    EXPECT_EQ(palette.idle.IdleMinutes, 2);
}

TEST_F(ExpandFormTest, WithoutAutoMinimiseTheFirstTickStopsTheTimer)
{
    // With zero minutes the first tick stops the timer without minimising.
    writeDefaultIni(" 0");
    ExpandForm &palette = load();
    palette.show();
    palette.Timer1_Timer();
    EXPECT_FALSE(palette.Timer1->isActive());
    EXPECT_FALSE(palette.isMinimized());
}

TEST_F(ExpandFormTest, SoundPlaysOnlyWhenSoundIsOn)
{
    // Sound is off in this file, so SoundPlay records nothing until SoundOn is set; programFile
    // gives the name inside the program folder.
    writeIni(iniLines({" 0", " 0", " False", " False", " 0"}));
    ExpandForm &palette = load();
    palette.SoundPlay(palette.programFile("kinou.wav"));
    EXPECT_TRUE(platform.sounds.empty());
    palette.settings.SoundOn = true;
    palette.SoundPlay(palette.programFile("kinou.wav"));
    EXPECT_EQ(platform.sounds, std::vector<QString>{dir.filePath("kinou.wav")});
}

} // namespace
} // namespace zuno

namespace zuno
{
namespace
{

// The pop-up menus' captions and structure; the tools behind the buttons connect the items.
TEST_F(ExpandFormTest, PopupMenusCarryTheirCaptions)
{
    // dumy2 holds two items, the second opening dumy3; each remaining item's caption and object
    // name are checked one by one.
    writeDefaultIni();
    ExpandForm &palette = load();
    EXPECT_EQ(palette.dumy2->title(), QStringLiteral("dumy2"));
    EXPECT_EQ(palette.dumy3->title(), QStringLiteral("プログラムに登録"));
    EXPECT_EQ(palette.dumy2->actions().size(), 2);
    EXPECT_EQ(palette.dumy2->actions().at(1)->menu(), palette.dumy3);
    EXPECT_EQ(palette.mnudumy3->title(), QStringLiteral("dumy3"));

    const struct {
        QAction *action;
        const char *caption;
        const char *name;
    } items[] = {
        {palette.mnuLinkStartUp, "スタートアップに登録", "mnuLinkStartUp"},
        {palette.mnuLinkProgMaking, "フォルダを作る", "mnuLinkProgMaking"},
        {palette.mnuLinkProgNotMaking, "フォルダを作らない", "mnuLinkProgNotMaking"},
        {palette.mnuDragList, "ﾄﾞﾗｯｸﾞﾘｽﾄ一覧", "mnuDragList"},
        {palette.mnuDragInfoFree, "ﾄﾞﾗｯｸﾞ情報解放", "mnuDragInfoFree"},
    };
    for (const auto &item : items) {
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(item.action->objectName(), QString::fromLatin1(item.name));
    }
}

} // namespace
} // namespace zuno
