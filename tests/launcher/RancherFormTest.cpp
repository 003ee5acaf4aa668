/*
 * Tests of how RancherForm starts up, sizes its window to the grid, saves on close, shrinks when
 * idle and applies its settings. Each test runs in a fresh temporary program folder, with zuno.prg
 * and zunorun.ini written by writeFiles unless it checks the missing-file paths. start() then
 * builds the form on the shared WatchingPlatform and runs Form_Load. That platform records message
 * boxes, program starts and sounds, and also notes what was on screen when each message appeared.
 * Sizes are checked both as Qt pixels and as twips, converted back by windowPixels.
 */
#include "launcher/gui/RancherForm.h"

#include "launcher/gui/frmSplash.h"
#include "support/FakePlatform.h"
#include "support/LauncherFileFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

using namespace zuno;
using namespace zuno::test;

namespace
{

// Remembers what was on the screen when each message box came up.
class WatchingPlatform : public FakePlatform
{
  public:
    // A snapshot taken as a message box opens; it stays all defaults when no visible splash is
    // found.
    struct Seen {
        bool splashVisible = false;
        QRect splashGeometry;
        QStringList splashTexts;
    };
    // Holds one snapshot per messageBox call, in call order, so seen[i] goes with the i-th message
    // shown.
    std::vector<Seen> seen;

    // Looks for the splash among the top-level widgets by object name and visibility, and copies
    // its geometry and the texts of four named labels. It then hands the call to FakePlatform, so
    // the answer and the message record are the same as without watching.
    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title) override
    {
        Seen s;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // A splash that exists but is hidden does not match, which is how a test can tell that
            // the splash closed before the message.
            if (auto *splash = qobject_cast<QWidget *>(w);
                splash && splash->objectName() == QLatin1String("frmSplash") && splash->isVisible()) {
                s.splashVisible = true;
                s.splashGeometry = splash->geometry();
                for (const char *name : {"lbname", "company", "ver", "plat"})
                    s.splashTexts.append(splash->findChild<QLabel *>(QLatin1String(name))->text());
            }
        }
        seen.push_back(s);
        return FakePlatform::messageBox(text, style, title);
    }
};

// Every test gets its own QTemporaryDir as the program folder, so files written by one test are
// never read by another.
class RancherFormTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    WatchingPlatform platform;

    QString prgPath() const { return dir.filePath(QStringLiteral("zuno.prg")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("zunorun.ini")); }

    // Writes both files. The entry count in the header is derived from the entry lines, so callers
    // pass only the header fields they want to change.
    void writeFiles(const Header &header = {}, const QStringList &entries = {},
                    const QByteArray &settings = defaultSettings())
    {
        Header h = header;
        // entries holds RancherEntry::FieldCount lines per entry, so the division gives the entry
        // count. It is written with a leading space, like the file's other numbers, so no entries
        // gives " 0".
        h.count = QLatin1Char(' ') + QString::number(entries.size() / RancherEntry::FieldCount);
        writeFile(prgPath(), valueLines(h.lines() + entries));
        writeFile(iniPath(), settings);
    }

    // Uses EXPECT rather than ASSERT so that a wrong start result still returns the form for later
    // checks and for closing.
    std::unique_ptr<RancherForm> start(RancherForm::StartResult expected = RancherForm::StartResult::Running)
    {
        auto form = std::make_unique<RancherForm>(platform, dir.path());
        EXPECT_EQ(form->Form_Load(), expected);
        return form;
    }

    // Turns the form's twips size back into pixels with the panel's twips-per-pixel factors. At 15
    // twips per pixel, 3780 twips rounds to 252.
    static QSize windowPixels(const RancherForm &form)
    {
        return QSize(qRound(form.windowWidthTwips() / form.panel().TwipsPerPixelX()),
                     qRound(form.windowHeightTwips() / form.panel().TwipsPerPixelY()));
    }
};

// The default grid is 10 by 2 cells of 40 pixels with a 4-pixel border, giving 404 by 84. The
// twips size adds 8 by 30 pixels of frame. The loop runs at two screen densities to show the twips
// follow the platform's factor. LastCell is the zero-based index of the last of the 20 cells.
TEST_F(RancherFormTest, DefaultGridSizesPanelAndWindow)
{
    for (double twips : {15.0, 12.0}) {
        SCOPED_TRACE(twips);
        platform.twipsX = platform.twipsY = twips;
        writeFiles();
        auto form = start();
        EXPECT_EQ(form->Picture1->size(), QSize(404, 84));
        EXPECT_DOUBLE_EQ(form->windowWidthTwips(), (404 + 8) * twips);
        EXPECT_DOUBLE_EQ(form->windowHeightTwips(), (84 + 30) * twips);
        EXPECT_EQ(form->size(), QSize(404, 84)); // the Qt window holds just the panel
        EXPECT_EQ(form->panel().state().CellCount, 20);
        EXPECT_EQ(form->panel().state().LastCell, 19);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("( 1 )  ZunoRancher"));
    }
}

// At 15 twips per pixel, top 1500 and left 3000 place the window at x 200, y 100. The saved 4 by 3
// grid gives a 164 by 124 panel and a 172 by 154 window. The first-shown value of 12 appears in
// the title.
TEST_F(RancherFormTest, StartUpPlacesTheWindowAndFitsTheSavedGrid)
{
    Header header;
    header.top = QStringLiteral(" 1500");
    header.left = QStringLiteral(" 3000");
    header.columns = QStringLiteral(" 4");
    header.rows = QStringLiteral(" 3");
    header.firstShown = QStringLiteral(" 12");
    writeFiles(header);
    auto form = start();
    EXPECT_EQ(form->pos(), QPoint(200, 100));
    EXPECT_EQ(form->Picture1->size(), QSize(164, 124));
    EXPECT_EQ(windowPixels(*form), QSize(172, 154));
    EXPECT_EQ(form->panel().state().CellCount, 12);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("( 12 )  ZunoRancher"));
    EXPECT_TRUE(platform.messages.empty());
    // The screen centre is kept in twips. Here the screen is 1280 by 1024 pixels, so 1280 * 15 / 2
    // = 9600.
    EXPECT_EQ(form->panel().ScreenCenterX(), 1280 * 15 / 2);
    EXPECT_EQ(form->panel().ScreenCenterY(), 1024 * 15 / 2);
    // The idle timer starts at 20000 ms, the delay the later tests expect after every restart.
    EXPECT_EQ(form->timer1Interval(), 20000);
    EXPECT_TRUE(form->timer1Running());
}

// Widths from 250 to 283 all give 6 columns and 284 gives 7, so a column is added only at each
// 40-pixel step. 44 by 74 is the smallest window that still holds one cell. Each case checks that
// the panel becomes columns*40+4 and the window columns*40+12 by rows*40+34.
TEST_F(RancherFormTest, ResizingSnapsTheWindowToTheGrid)
{
    writeFiles();
    const struct {
        QSize window;
        int columns, rows;
    } cases[] = {
        {{250, 114}, 6, 2}, {{252, 114}, 6, 2}, {{283, 114}, 6, 2},
        {{284, 114}, 7, 2}, {{44, 74}, 1, 1},   {{412, 200}, 10, 4},
    };
    // A fresh form is used per case so that each snap starts from the default 10 by 2 grid.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window.width());
        auto form = start();
        form->Form_Resize(c.window);
        EXPECT_EQ(form->model().Columns, c.columns);
        EXPECT_EQ(form->model().Rows, c.rows);
        EXPECT_EQ(form->panel().state().CellCount, c.columns * c.rows);
        EXPECT_EQ(form->Picture1->size(), QSize(c.columns * 40 + 4, c.rows * 40 + 4));
        EXPECT_EQ(windowPixels(*form), QSize(c.columns * 40 + 12, c.rows * 40 + 34));
    }
    // 250 pixels wide: 6 columns, a 244-pixel panel, a 252-pixel window.
    auto form = start();
    // A 250-pixel request snaps down: the window width becomes 252 pixels, which is 3780 twips.
    form->Form_Resize(QSize(250, 114));
    EXPECT_EQ(form->Picture1->width(), 244);
    EXPECT_DOUBLE_EQ(form->windowWidthTwips(), 252 * 15.0);
}

// Any size that cannot hold one cell is ignored, including a side one pixel short of 44, a zero
// size and a negative width. The 6 by 2 grid and its sizes stay as the first resize left them.
TEST_F(RancherFormTest, ResizeTooSmallForOneCellKeepsTheGrid)
{
    writeFiles();
    auto form = start();
    form->Form_Resize(QSize(250, 114));
    for (const QSize window : {QSize(43, 114), QSize(250, 43), QSize(0, 0), QSize(-30, 50)}) {
        form->Form_Resize(window);
        EXPECT_EQ(form->model().Columns, 6);
        EXPECT_EQ(form->model().Rows, 2);
        EXPECT_EQ(form->Picture1->size(), QSize(244, 84));
        EXPECT_EQ(windowPixels(*form), QSize(252, 114));
    }
}

// The Qt size excludes the 8 by 30 pixel frame, so resizing to 242 by 84 reaches Form_Resize as
// 250 by 114. It then snaps to 6 columns, as in the direct call.
TEST_F(RancherFormTest, ResizeEventsFromTheWindowReachTheHandler)
{
    writeFiles();
    auto form = start();
    form->show();
    form->resize(250 - 8, 114 - 30);
    QApplication::processEvents();
    EXPECT_EQ(form->model().Columns, 6);
    EXPECT_EQ(form->Picture1->width(), 244);
    form->hide();
}

// With neither file present, Form_Load shows two messages: the missing zuno.prg notice (style 32)
// and the init error (style 16). The default 10 by 2 grid is used. Resizing to 170 by 160 snaps to
// 4 by 3, and the close writes both files, so the second start reads them back without messages.
TEST_F(RancherFormTest, FirstRunShowsBothMessagesAndTheNextStartFitsTheGrid)
{
    {
        auto form = start();
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(styleCode(platform.messages[0].style), 32);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("プログラム登録ファイル(zuno.prg)がありません"));
        EXPECT_EQ(styleCode(platform.messages[1].style), 16);
        EXPECT_EQ(platform.messages[1].title, QStringLiteral("初期化エラー"));
        // The splash stays up while the files load, at its place beside the screen centre.
        ASSERT_EQ(platform.seen.size(), 2u);
        EXPECT_TRUE(platform.seen[0].splashVisible);
        // The splash's top-left is the screen centre (9600, 7680 twips) less 2760 by 1710 twips,
        // divided by 15 twips per pixel.
        EXPECT_EQ(platform.seen[0].splashGeometry.topLeft(), QPoint((9600 - 2760) / 15, (7680 - 1710) / 15));
        EXPECT_EQ(
            platform.seen[0].splashTexts,
            (QStringList{QStringLiteral("ズノランチャー"), QStringLiteral("御手軽簡易ランチャー"),
                         QStringLiteral("ランチャー Ver1.30A 拡張機能  Ver1.40A"), QStringLiteral("For Windows95")}));
        // It stays until the panel has been drawn on the screen.
        ASSERT_NE(form->splash(), nullptr);
        EXPECT_TRUE(form->splash()->isVisible());
        form->show();
        // qWaitFor keeps processing events, so the splash is released once the shown panel has
        // been drawn.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->splash() == nullptr; }));
        EXPECT_EQ(form->model().entryCount(), 0);
        EXPECT_EQ(form->panel().state().CellCount, 20);
        EXPECT_EQ(form->Picture1->size(), QSize(404, 84));
        form->Form_Resize(QSize(170, 160)); // the user makes it 4 x 3
        form->close();
    }
    EXPECT_TRUE(QFileInfo(prgPath()).isFile());
    EXPECT_TRUE(QFileInfo(iniPath()).isFile());

    platform.messages.clear();
    auto form = start();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->model().Columns, 4);
    EXPECT_EQ(form->model().Rows, 3);
    EXPECT_EQ(form->Picture1->size(), QSize(164, 124));
    EXPECT_EQ(windowPixels(*form), QSize(172, 154));
}

// Two unreadable zuno.prg contents: a header cut off after three values, and 100 zero bytes. Each
// makes Form_Load report ClosedItself after one message. The files are compared afterwards to show
// the close wrote neither.
TEST_F(RancherFormTest, BrokenRegistrationClosesTheLauncherWithoutWriting)
{
    for (const QByteArray &bytes : {QByteArray("\" 0\"\r\n\" 0\"\r\n\"x\"\r\n"), QByteArray(100, '\0')}) {
        platform.messages.clear();
        platform.seen.clear();
        writeFile(prgPath(), bytes);
        // The ini is removed first, so its absence afterwards proves the close did not create it.
        QFile::remove(iniPath());
        {
            auto form = start(RancherForm::StartResult::ClosedItself);
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_TRUE(
                platform.messages[0].text.startsWith(QStringLiteral("アプリケーション登録用ファイルが壊れています．")));
            EXPECT_FALSE(platform.seen[0].splashVisible); // the splash closes before the message
            form->close();
        }
        EXPECT_EQ(readFile(prgPath()), bytes);
        EXPECT_FALSE(QFileInfo::exists(iniPath()));
    }
}

// When another instance is running, Form_Load returns before any splash, message or file write.
TEST_F(RancherFormTest, SecondInstanceEndsSilentlyWithoutWriting)
{
    platform.otherInstanceRunning = true;
    auto form = start(RancherForm::StartResult::SecondInstance);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->splash(), nullptr);
    form->close();
    EXPECT_FALSE(QFileInfo::exists(prgPath()));
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

// At 14.4 twips per pixel, the move to (101, 50) is saved as left 1454.4 and top 720 twips. The
// 250-pixel resize saves 6 columns. All other header fields keep the defaults written by
// writeFiles.
TEST_F(RancherFormTest, ClosingSavesPositionAndGrid)
{
    platform.twipsX = platform.twipsY = 14.4; // 100 dots per inch
    writeFiles();
    {
        auto form = start();
        form->move(101, 50);
        form->Form_Resize(QSize(250, 114));
        form->close();
    }
    Header expected;
    expected.top = QStringLiteral(" 720");
    expected.left = QStringLiteral(" 1454.4");
    expected.columns = QStringLiteral(" 6");
    EXPECT_EQ(readFile(prgPath()), valueLines(expected.lines()));
}

// A minimised window saves its position as "0" without the leading space. The next start places
// the window at the origin.
TEST_F(RancherFormTest, ClosingWhileMinimisedSavesZeroPosition)
{
    writeFiles();
    {
        auto form = start();
        form->showMinimized();
        form->close();
    }
    EXPECT_TRUE(readFile(prgPath()).startsWith("\"0\"\r\n\"0\"\r\n"));
    auto form = start();
    EXPECT_EQ(form->pos(), QPoint(0, 0));
}

// The first file's settings set the first three flags True. That start puts the window on top and
// starts zunoex once. The second start uses the default settings and starts it no more.
TEST_F(RancherFormTest, SettingsTakeEffectAtStartUp)
{
    writeFiles({}, {}, valueLines({"True", "True", "True", " False", " False", " False"}));
    const QString extension = dir.filePath(QStringLiteral("zunoex"));
    // Counts starts across both forms, since they share one platform and its start records.
    const auto extensionStarts = [&] {
        return std::count_if(platform.starts.begin(), platform.starts.end(),
                             [&](const FakePlatform::Start &s) { return s.program == extension; });
    };
    auto form = std::make_unique<RancherForm>(platform, dir.path());
    ASSERT_EQ(form->Form_Load(), RancherForm::StartResult::Running);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(extensionStarts(), 1);

    writeFiles();
    auto plain = std::make_unique<RancherForm>(platform, dir.path());
    ASSERT_EQ(plain->Form_Load(), RancherForm::StartResult::Running);
    EXPECT_FALSE(plain->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(extensionStarts(), 1);
}

// A tick of the idle timer swaps the panel for Image1, shrinking the window to 58 by 55. It saves
// the 5 by 3 grid, holds the layout and stops the timer. A click on Image1 restores the saved grid
// (204 by 124 panel, 212 by 154 window) and restarts the 20000 ms timer.
TEST_F(RancherFormTest, IdleTimeShrinksToThePictureAndAClickRestores)
{
    Header header;
    header.columns = QStringLiteral(" 5");
    header.rows = QStringLiteral(" 3");
    writeFiles(header);
    auto form = start();
    form->Timer1_Timer();
    EXPECT_TRUE(form->isShrunk());
    EXPECT_FALSE(form->Image1->isHidden());
    EXPECT_TRUE(form->Picture1->isHidden());
    EXPECT_EQ(windowPixels(*form), QSize(58, 55));
    EXPECT_TRUE(form->panel().state().LayoutHold);
    EXPECT_EQ(form->panel().state().SavedColumns, 5);
    EXPECT_EQ(form->panel().state().SavedRows, 3);
    EXPECT_EQ(form->timer1Interval(), 0);
    EXPECT_FALSE(form->timer1Running());

    // While shrunk a resize does not change the grid; firing again keeps it shrunk.
    form->Form_Resize(QSize(58, 55));
    EXPECT_EQ(form->model().Columns, 5);
    form->Timer1_Timer();
    EXPECT_EQ(form->panel().state().SavedColumns, 5);
    EXPECT_EQ(windowPixels(*form), QSize(58, 55));

    form->Image1_Click();
    EXPECT_FALSE(form->isShrunk());
    EXPECT_TRUE(form->Image1->isHidden());
    EXPECT_FALSE(form->Picture1->isHidden());
    EXPECT_FALSE(form->panel().state().LayoutHold);
    EXPECT_EQ(form->Picture1->size(), QSize(204, 124));
    EXPECT_EQ(windowPixels(*form), QSize(212, 154));
    EXPECT_EQ(form->timer1Interval(), 20000);
    EXPECT_TRUE(form->timer1Running());
}

// Only a drag entering Image1 restores the panel. A DragOver state passed to the handler leaves it
// shrunk.
TEST_F(RancherFormTest, DraggingSomethingOverThePictureRestores)
{
    writeFiles();
    auto form = start();
    form->show();
    form->Timer1_Timer();
    ASSERT_TRUE(form->isShrunk());

    int effect = 1;
    form->Image1_OLEDragOver(nullptr, effect, 1, 0, 5, 5, RancherForm::DragOver);
    EXPECT_TRUE(form->isShrunk()); // only entering restores

    QMimeData data;
    // The URL only has to name a local file. Its contents are never read here.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->Image1, &enter);
    EXPECT_FALSE(form->isShrunk());
    EXPECT_EQ(form->Picture1->size(), QSize(404, 84));
    form->hide();
}

// A shrink delay of " 0" keeps the timer stopped, even after mouse movement. A manual tick does
// not shrink the panel.
TEST_F(RancherFormTest, ZeroDelayNeverShrinks)
{
    Header header;
    header.shrinkDelay = QStringLiteral(" 0");
    writeFiles(header);
    auto form = start();
    EXPECT_FALSE(form->timer1Running());
    form->Picture1_MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(form->timer1Running());
    form->Timer1_Timer();
    EXPECT_FALSE(form->isShrunk());
    EXPECT_FALSE(form->panel().state().LayoutHold);
    EXPECT_EQ(form->Picture1->size(), QSize(404, 84));
}

// With the first and sixth settings True, a tick minimises the window instead of showing Image1.
// The layout is still held.
TEST_F(RancherFormTest, ShrinkToTaskbarMinimises)
{
    writeFiles({}, {}, valueLines({"True", " False", " False", " False", " False", "True"}));
    auto form = start();
    form->Timer1_Timer();
    EXPECT_TRUE(form->isMinimized());
    EXPECT_TRUE(form->Image1->isHidden());
    EXPECT_TRUE(form->panel().state().LayoutHold);
    form->hide();
}

// While launches are locked, the 2000 ms tick clears the lock and goes back to the 20000 ms idle
// delay instead of shrinking.
TEST_F(RancherFormTest, LaunchLockTickReleasesTheLockInsteadOfShrinking)
{
    writeFiles();
    auto form = start();
    form->panel().lockLaunches();
    form->setTimer1Interval(2000);
    form->Timer1_Timer();
    EXPECT_FALSE(form->panel().state().LaunchLock);
    EXPECT_FALSE(form->isShrunk());
    EXPECT_EQ(form->timer1Interval(), 20000);
    EXPECT_TRUE(form->timer1Running());
}

// Each of the five handlers restarts a stopped idle timer at 20000 ms. Once launches are locked
// with a 2000 ms interval, the same handler leaves that interval alone, so the lock's tick is not
// pushed back.
TEST_F(RancherFormTest, MouseActivityRestartsTheIdleTimerUnlessLaunchLocked)
{
    writeFiles();
    const std::pair<const char *, std::function<void(RancherForm &)>> handlers[] = {
        {"Picture1_MouseMove", [](RancherForm &f) { f.Picture1_MouseMove(0, 0, 50, 50); }},
        {"Picture1_MouseUp", [](RancherForm &f) { f.Picture1_MouseUp(1, 0, 50, 50); }},
        {"Form_MouseMove", [](RancherForm &f) { f.Form_MouseMove(0, 0, 400, 80); }},
        {"Form_MouseUp", [](RancherForm &f) { f.Form_MouseUp(1, 0, 400, 80); }},
        {"Form_Resize", [](RancherForm &f) { f.Form_Resize(QSize(412, 114)); }},
    };
    for (const auto &[name, handler] : handlers) {
        SCOPED_TRACE(name);
        auto form = start();
        form->setTimer1Enabled(false);
        form->setTimer1Interval(0);
        handler(*form);
        EXPECT_EQ(form->timer1Interval(), 20000);
        EXPECT_TRUE(form->timer1Enabled());
        EXPECT_TRUE(form->timer1Running());

        form->panel().lockLaunches();
        form->setTimer1Interval(2000);
        handler(*form);
        EXPECT_EQ(form->timer1Interval(), 2000);
    }
}

// SoundPlay asks the platform to play only while SoundOn is set, so exactly one sound is recorded.
TEST_F(RancherFormTest, SoundsPlayOnlyWhenSoundIsOn)
{
    writeFiles();
    auto form = start();
    const QString wav = dir.filePath(QStringLiteral("kinou.wav"));
    form->SoundPlay(wav);
    form->model().settings.SoundOn = false;
    form->SoundPlay(wav);
    EXPECT_EQ(platform.sounds, std::vector<QString>{wav});
}

// Without zunorun.ini the panel comes up empty, but the cell count and panel size still match
// whatever grid was chosen. The close does not lose the registration in zuno.prg: once the ini is
// back, the one entry loads again.
TEST_F(RancherFormTest, UnreadableSettingsStartWithAnEmptyConsistentPanel)
{
    Header header;
    header.columns = QStringLiteral(" 4");
    writeFiles(header, entryLines(QStringLiteral("a"), QStringLiteral("/bin"), QStringLiteral("ls"), 1));
    QFile::remove(iniPath());
    {
        auto form = start();
        EXPECT_EQ(form->model().entryCount(), 0);
        EXPECT_EQ(form->panel().state().CellCount, form->model().Columns * form->model().Rows);
        EXPECT_EQ(form->Picture1->size(), QSize(form->model().Columns * 40 + 4, form->model().Rows * 40 + 4));
        form->close();
    }
    writeFile(iniPath(), defaultSettings());
    auto form = start();
    ASSERT_EQ(form->model().entryCount(), 1);
    EXPECT_EQ(form->model().entry(1).StartFile, QStringLiteral("ls"));
}

} // namespace
