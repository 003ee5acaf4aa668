// The launcher panel without its window: whole mouse interactions (press, drag past the threshold,
// drop on another cell or carry to another page, answer the question), the idle timer, shrinking and
// the grid following the window, driven step by step with the updates the window would carry out.
#include "launcher/core/LauncherPanel.h"

#include "support/FakeDesktop.h"
#include "support/LetterModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace zuno;
using namespace zuno::testing;

namespace
{

class LauncherPanelTest : public ::testing::Test
{
  protected:
    FakeDesktop platform;
    QTemporaryDir programFolder; // made current again after every start
    LauncherPanel panel{platform, programFolder.path()};

    void useLetters(const QString &letters, int columns = 10, int rows = 2)
    {
        LauncherModel &model = panel.model();
        const LauncherModel letterModel = modelOf(letters);
        model.clearEntries();
        for (const RancherEntry &e : letterModel.entries())
            model.appendEntry(e);
        model.Columns = static_cast<int16_t>(columns);
        model.Rows = static_cast<int16_t>(rows);
        panel.setCellCount();
        panel.loadIcons();
    }
    QPoint cellCenter(int cell) const { return panel.facePosition(cell) + QPoint(20, 20); }
};

TEST_F(LauncherPanelTest, GeometryOfCellsFacesAndIcons)
{
    useLetters(QStringLiteral("A B C D E"), 3, 2);
    EXPECT_EQ(panel.state().CellCount, 6);
    EXPECT_EQ(panel.state().LastCell, 5);
    EXPECT_EQ(panel.panelSize(), QSize(3 * 40 + 4, 2 * 40 + 4));
    EXPECT_EQ(panel.facePosition(0), QPoint(2, 2));
    EXPECT_EQ(panel.facePosition(4), QPoint(42, 42));
    EXPECT_EQ(panel.iconPosition(4), QPoint(46, 46));
    panel.model().FirstShown = 3;
    EXPECT_EQ(panel.entryShownIn(1), 3);
    EXPECT_TRUE(panel.showsEntry(3));  // entry 5
    EXPECT_FALSE(panel.showsEntry(4)); // entry 6 does not exist
    EXPECT_EQ(panel.entryAt(cellCenter(2).x(), cellCenter(2).y()), 4);
    EXPECT_EQ(panel.entryAt(10, 10), 0);  // the page button
    EXPECT_EQ(panel.entryAt(200, 10), 0); // beyond the last column
    EXPECT_EQ(panel.pageTitle(), QStringLiteral("( 3 )  ZunoRancher"));
}

// Press on a cell, move past the drag threshold, drop on another cell and answer the question.
TEST_F(LauncherPanelTest, DraggingAnEntryOntoAnotherExchangesOrInserts)
{
    struct Case {
        const char *name;
        int source, target;
        std::optional<MsgAnswer> answer; // none = no question expected
        const char *after;
    } cases[] = {
        {"Yes exchanges", 1, 3, MsgAnswer::Yes, "C B A D"},
        {"No inserts, source before target", 1, 3, MsgAnswer::No, "_ B A C D"},
        {"No inserts, source after target", 4, 2, MsgAnswer::No, "A D B C"},
        {"beyond the end moves without a question", 2, 7, std::nullopt, "A _ C D _ _ B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        useLetters(QStringLiteral("A B C D"));
        platform.messages.clear();
        if (c.answer)
            platform.messageAnswers = {*c.answer};

        const QPoint press = cellCenter(c.source);
        const PanelUpdate down = panel.mouseDown(LauncherPanel::LeftButton, press.x(), press.y());
        EXPECT_EQ(down.pressCell, c.source);
        EXPECT_EQ(down.menu, PanelMenu::None);

        // 15 pixels is no drag yet; the first move restores the pressed cell.
        const PanelUpdate near = panel.mouseMove(LauncherPanel::LeftButton, press.x() + 15, press.y());
        EXPECT_EQ(near.restoreCell, c.source);
        EXPECT_FALSE(near.beginDrag);
        const PanelUpdate far = panel.mouseMove(LauncherPanel::LeftButton, press.x() + 16, press.y());
        ASSERT_TRUE(far.beginDrag);
        EXPECT_EQ(panel.state().DragSource, c.source);
        EXPECT_FALSE(panel.idleTimer().enabled);

        const QPoint drop = cellCenter(c.target);
        const PanelUpdate dropped = panel.entryDropped(true, drop.x(), drop.y());
        EXPECT_EQ(lettersOf(panel.model()), QString::fromLatin1(c.after));
        if (c.answer) {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(
                platform.messages[0].text,
                QStringLiteral("ドロップした所にはアイコンが既に登録されています。\r入れ替えてもよろしいですか？\r"
                               "[はい] で入れ替え　[いいえ] で挿入  になります"));
            EXPECT_EQ(platform.messages[0].style, MsgStyle::YesNo | MsgStyle::Question);
        } else {
            EXPECT_TRUE(platform.messages.empty());
        }
        EXPECT_TRUE(dropped.fitPanel);
        EXPECT_TRUE(dropped.repaint);
        EXPECT_FALSE(panel.state().MoveMode);
        EXPECT_FALSE(panel.state().LayoutHold);
        EXPECT_TRUE(panel.idleTimer().running());
        EXPECT_EQ(panel.idleTimer().interval, panel.model().ShrinkDelay);
    }
}

// Dropped on the page button, the entry is carried: the page turns and a release on a cell puts
// it down there after the overwrite question.
TEST_F(LauncherPanelTest, CarryingAnEntryToAnotherPage)
{
    useLetters(QStringLiteral("A B C D E F"), 3, 1); // two entries a page
    const QPoint press = cellCenter(1);
    panel.mouseDown(LauncherPanel::LeftButton, press.x(), press.y());
    ASSERT_TRUE(panel.mouseMove(LauncherPanel::LeftButton, press.x() + 30, press.y()).beginDrag);
    const PanelUpdate carried = panel.entryDropped(true, 30, 10);
    EXPECT_TRUE(carried.pointerChanged);
    EXPECT_EQ(panel.state().MousePointer, LauncherPanel::CarryPointer);
    EXPECT_EQ(lettersOf(panel.model()), QStringLiteral("A B C D E F"));

    // Forward by a page (any button but the left on the right part of the page button).
    const PanelUpdate paged = panel.mouseDown(LauncherPanel::RightButton, 30, 10);
    EXPECT_TRUE(paged.repaint);
    EXPECT_EQ(panel.model().FirstShown, 3);

    platform.messageAnswers = {MsgAnswer::Yes};
    const QPoint target = cellCenter(2); // entry 4
    panel.releasePressedCell();
    const PanelUpdate put = panel.mouseUp(LauncherPanel::LeftButton, target.x(), target.y());
    EXPECT_TRUE(put.pointerChanged);
    EXPECT_EQ(panel.state().MousePointer, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("うわがきしてもよろしいですか？")));
    EXPECT_EQ(lettersOf(panel.model()), QStringLiteral("D B C A E F"));
}

TEST_F(LauncherPanelTest, PressesOnThePageButtonAndTheRightButtonOnEntries)
{
    useLetters(QStringLiteral("A _ C"));
    EXPECT_EQ(panel.mouseDown(LauncherPanel::LeftButton, 10, 30).menu, PanelMenu::Main);
    for (int cell : {1, 2}) {
        const QPoint p = cellCenter(cell);
        const PanelUpdate update = panel.mouseDown(LauncherPanel::RightButton, p.x(), p.y());
        EXPECT_EQ(update.menu, PanelMenu::Entry) << cell;
        EXPECT_EQ(update.pressCell, cell);
    }
    const QPoint none = cellCenter(5);
    const PanelUpdate update = panel.mouseDown(LauncherPanel::RightButton, none.x(), none.y());
    EXPECT_EQ(update.menu, PanelMenu::None);
    EXPECT_EQ(update.pressCell, 0);
}

TEST_F(LauncherPanelTest, IdleTickShrinksAndAClickBringsTheGridBack)
{
    useLetters(QStringLiteral("A B"), 5, 3);
    panel.model().ShrinkDelay = 20000;
    const PanelUpdate shrunk = panel.idleTick();
    EXPECT_EQ(shrunk.shrink, PanelShrink::ToPicture);
    EXPECT_TRUE(panel.state().LayoutHold);
    EXPECT_EQ(panel.windowWidthTwips(), 58 * 15);
    EXPECT_EQ(panel.windowHeightTwips(), 55 * 15);
    EXPECT_FALSE(panel.idleTimer().running());

    // A resize while shrunk leaves the grid alone.
    panel.windowResized(QSize(100, 100));
    EXPECT_EQ(panel.model().Columns, 5);

    const PanelUpdate back = panel.restoreFromShrink();
    EXPECT_TRUE(back.fitPanel && back.repaint);
    EXPECT_FALSE(panel.state().LayoutHold);
    EXPECT_EQ(panel.model().Columns, 5);
    EXPECT_EQ(panel.model().Rows, 3);
    EXPECT_EQ(panel.windowWidthTwips(), (5 * 40 + 4 + 8) * 15);
    EXPECT_TRUE(panel.idleTimer().running());

    panel.model().settings.ShrinkToTaskbar = true;
    EXPECT_EQ(panel.idleTick().shrink, PanelShrink::ToTaskbar);
}

// In single-click mode a press and release on an entry starts it; the lock keeps a second click
// from starting it again until the next tick, and a start that fails leaves no lock.
TEST_F(LauncherPanelTest, ASingleClickStartsTheEntryAndLocksFurtherStarts)
{
    QTemporaryDir folder;
    useLetters(QStringLiteral("A B"));
    panel.model().entry(1).AppliFolder = folder.path();
    panel.model().SingleClickLaunch = true;
    const QPoint p = cellCenter(1);
    const auto click = [&] {
        panel.mouseDown(LauncherPanel::LeftButton, p.x(), p.y());
        const PanelUpdate released = panel.releasePressedCell();
        EXPECT_EQ(released.restoreCell, 1);
        EXPECT_TRUE(released.restoreLetsEventsRun);
        panel.mouseUp(LauncherPanel::LeftButton, p.x(), p.y());
    };

    click();
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, folder.path() + QStringLiteral("/a"));
    EXPECT_TRUE(panel.state().LaunchLock);
    EXPECT_EQ(panel.idleTimer().interval, 2000);
    click();
    EXPECT_EQ(platform.starts.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());

    panel.idleTick();
    EXPECT_FALSE(panel.state().LaunchLock);
    platform.startResults = {false};
    click();
    EXPECT_EQ(platform.starts.size(), 2u);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(panel.state().LaunchLock);
    EXPECT_EQ(QDir::currentPath(), QDir(programFolder.path()).canonicalPath());
}

TEST_F(LauncherPanelTest, TheLaunchLockHoldsTheIdleTimerForOneTick)
{
    useLetters(QStringLiteral("A"));
    panel.lockLaunches();
    EXPECT_EQ(panel.idleTimer().interval, 2000);
    panel.windowTouched(); // no restart while locked
    EXPECT_EQ(panel.idleTimer().interval, 2000);
    EXPECT_EQ(panel.idleTick().shrink, PanelShrink::None);
    EXPECT_FALSE(panel.state().LaunchLock);
    EXPECT_EQ(panel.idleTimer().interval, panel.model().ShrinkDelay);
}

TEST_F(LauncherPanelTest, TheGridFollowsTheWindowSize)
{
    useLetters(QStringLiteral("A"));
    const PanelUpdate smaller = panel.windowResized(QSize(4 * 40 + 4, 3 * 40 + 4));
    EXPECT_EQ(panel.model().Columns, 4);
    EXPECT_EQ(panel.model().Rows, 3);
    EXPECT_EQ(panel.state().CellCount, 12);
    EXPECT_TRUE(smaller.fitPanel);
    EXPECT_TRUE(smaller.repaint); // fewer columns: cells went away
    const PanelUpdate tiny = panel.windowResized(QSize(20, 20));
    EXPECT_EQ(panel.model().Columns, 4); // no grid fits: the window snaps back to the grid
    EXPECT_TRUE(tiny.fitPanel);
    EXPECT_FALSE(tiny.repaint);
    EXPECT_EQ(panel.windowWidthTwips(), (4 * 40 + 4 + 8) * 15);
}

// A program dropped from another program opens the registration dialog; its boxes register the
// entry at the drop target with the dropped folder.
TEST_F(LauncherPanelTest, ADroppedProgramIsRegisteredThroughTheDialog)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tool"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    useLetters(QStringLiteral("A B"));
    panel.resetForStartUp();
    useLetters(QStringLiteral("A B"));

    const QPoint at = cellCenter(4);
    const PanelUpdate opened = panel.filesDropped({program}, at.x(), at.y());
    ASSERT_TRUE(opened.openDialog);
    EXPECT_EQ(opened.openDialog->title, QStringLiteral("タイトル名"));
    EXPECT_EQ(opened.openDialog->startFile, QStringLiteral("tool"));
    EXPECT_EQ(opened.openDialog->positionTwips, QPoint(1280 * 15 / 2 - 3006, 1024 * 15 / 2 - 1375));
    EXPECT_TRUE(panel.state().LayoutHold);

    const PanelUpdate recorded =
        panel.record(EntryTexts{QStringLiteral("道具"), QStringLiteral("tool"), QStringLiteral("/elsewhere")});
    EXPECT_TRUE(recorded.closeDialog);
    ASSERT_EQ(panel.model().entryCount(), 4);
    EXPECT_EQ(panel.model().entry(4).Title, QStringLiteral("道具"));
    EXPECT_EQ(panel.model().entry(4).AppliFolder + QStringLiteral("/tool"), QFileInfo(program).absoluteFilePath());
    EXPECT_FALSE(panel.state().LayoutHold);
}

} // namespace
