// The launcher panel under the mouse: starting entries by single and double clicks with the start
// lock, failed starts, paging with the page button, the pressed look, the hover title, drop
// feedback and documents dropped on an entry. Real Qt events where a person would act; the named
// handlers where the order of events matters.
#include "support/RancherFormFixture.h"

#include "launcher/gui/LauncherPictures.h"
#include "launcher/gui/PanelPicture.h"

#include <QLabel>
#include <QMenu>

namespace zuno::test
{
namespace
{

// Carriage return that joins the two lines of each expected error message.
const QChar CR(13);

class RancherFormClickTest : public RancherFormFixture
{
  protected:
    // Cell 1 starts editor, cell 2 is a blank and cell 3 starts viewer. singleClick selects
    // single-click starting.
    void startEditorAndViewer(bool singleClick)
    {
        startWith({entry(QStringLiteral("エディタ"), QStringLiteral("editor")), blank(),
                   entry(QStringLiteral("ビューア"), QStringLiteral("viewer"))},
                  Header{}, singleClick);
    }
    // Counts the recorded starts of one program, so starts of other programs in the same list do
    // not affect the count.
    size_t startsOf(const QString &program) const
    {
        size_t n = 0;
        for (const auto &s : platform.starts)
            n += s.program == program;
        return n;
    }
};

TEST_F(RancherFormClickTest, ABlankStartsNothingInEitherMode)
{
    for (bool single : {false, true}) {
        startEditorAndViewer(single);
        // Both a click and a double click on each cell, so neither launch path may start anything.
        for (int cell : {2, 7}) { // a blank entry and a cell beyond the last entry
            realClick(cellCenter(cell));
            realDoubleClick(cellCenter(cell));
        }
        EXPECT_TRUE(platform.starts.empty()) << single;
        EXPECT_TRUE(platform.messages.empty()) << single;
        // With nothing started, the start lock stays off and the click mode is unchanged.
        EXPECT_FALSE(form->panel().state().LaunchLock);
        EXPECT_EQ(model().SingleClickLaunch, single);
    }
}

TEST_F(RancherFormClickTest, DoubleClickModeStartsOnlyOnADoubleClick)
{
    startEditorAndViewer(false);
    // In double-click mode a single click starts nothing; the start needs the double click below.
    realClick(cellCenter(1));
    EXPECT_TRUE(platform.starts.empty());

    realDoubleClick(cellCenter(1));
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, editor);
    EXPECT_EQ(platform.starts[0].workingDirectory, appFolder());
    // A start plays kinou.wav from the program folder.
    EXPECT_EQ(platform.sounds, std::vector<QString>{programFolder() + QStringLiteral("/kinou.wav")});
    // The double click switched to single-click starting for its release only.
    EXPECT_FALSE(model().SingleClickLaunch);
    EXPECT_FALSE(form->panel().state().DoubleClickArmed);
    // The lock is held for 2000 ms by Timer1, so a second click cannot start a second program
    // meanwhile.
    EXPECT_TRUE(form->panel().state().LaunchLock);
    EXPECT_EQ(form->timer1Interval(), 2000);
    EXPECT_TRUE(form->timer1Running());
    // The current folder is back at the program folder, although the program was started in its
    // own folder.
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(programFolder()));

    // The recorder waits for the started program's own record. This proves a real process ran in
    // the canonical application folder.
    const std::vector<StartRecord> records = recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].program, QStringLiteral("editor"));
    EXPECT_EQ(records[0].folder, canonical(appFolder()));
}

TEST_F(RancherFormClickTest, SingleClickModeStartsOnceOnADoubleClick)
{
    startEditorAndViewer(true);
    // Cell 3 is viewer. The two clicks of the double click must produce one start, not two.
    realDoubleClick(cellCenter(3));
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, viewer);
    EXPECT_TRUE(model().SingleClickLaunch);
    EXPECT_EQ(recorder->waitForRecords(1).size(), 1u);
}

TEST_F(RancherFormClickTest, TheStartLockRefusesASecondStartUntilTheTimerTicks)
{
    startEditorAndViewer(true);
    realClick(cellCenter(1));
    // This second click, on another entry, comes while the lock is held and is refused.
    realClick(cellCenter(3));
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, editor);
    // The right button never starts.
    form->Timer1_Timer();
    // A right click on viewer, given to the handlers with the lock already off, still starts
    // nothing.
    clickHandlers(cellCenter(3), RancherForm::RightButton);
    EXPECT_EQ(platform.starts.size(), 1u);

    // The tick released the lock without shrinking the panel.
    EXPECT_FALSE(form->panel().state().LaunchLock);
    EXPECT_FALSE(form->isShrunk());
    // After the tick the timer returns to the idle shrink delay instead of the 2000 ms lock
    // interval.
    EXPECT_EQ(form->timer1Interval(), model().ShrinkDelay);
    realClick(cellCenter(3));
    ASSERT_EQ(platform.starts.size(), 2u);
    EXPECT_EQ(platform.starts[1].program, viewer);
    EXPECT_EQ(recorder->waitForRecords(2).size(), 2u);
}

TEST_F(RancherFormClickTest, AFailedStartShowsItsMessageAndTheNextClickStillWorks)
{
    // Expected for an entry whose folder does not exist.
    const QString folderMissing = QStringLiteral("このファイルは存在しません") + CR +
                                  QStringLiteral("ディスクから削除されたか，移動しています！？");
    // Expected when the folder exists but the startup file does not.
    const QString cannotStart = QStringLiteral("アプリケーションを実行できません") + CR +
                                QStringLiteral("ファイル管理プログラムから実行してみて下さい");
    struct Case {
        PanelEntry broken;
        QString message;
    } cases[] = {
        {{QStringLiteral("消えた"), path(QStringLiteral("gone")), QStringLiteral("editor")}, folderMissing},
        {{QStringLiteral("無い"), appFolder(), QStringLiteral("missing")}, cannotStart},
    };
    for (const Case &c : cases) {
        for (bool single : {false, true}) {
            // Only the starts are cleared by hand. Each round expects exactly one message, from
            // the broken entry in cell 1.
            platform.starts.clear();
            startWith({c.broken, entry(QStringLiteral("エディタ"), QStringLiteral("editor"))}, Header{}, single);
            if (single)
                realClick(cellCenter(1));
            else
                realDoubleClick(cellCenter(1));
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, c.message);
            EXPECT_EQ(platform.messages[0].style, MsgStyle::Critical);
            // A failed start takes no lock, so the next start needs no timer tick.
            EXPECT_FALSE(form->panel().state().LaunchLock);
            EXPECT_EQ(model().SingleClickLaunch, single);
            EXPECT_FALSE(form->panel().state().DoubleClickArmed);
            EXPECT_EQ(canonical(QDir::currentPath()), canonical(programFolder()));

            // Right away, without waiting for the timer, the next entry starts.
            if (single)
                realClick(cellCenter(2));
            else
                realDoubleClick(cellCenter(2));
            // startsOf counts only editor, so any record of the broken entry's attempt cannot
            // change the result.
            EXPECT_EQ(startsOf(editor), 1u) << c.message.toStdString();
        }
    }
}

TEST_F(RancherFormClickTest, ThePageButtonTurnsPagesButNeverBelowOne)
{
    struct Case {
        int firstShown;
        int x, y;
        Qt::MouseButton button;
        int expected;
    } cases[] = {
        {5, 10, 10, Qt::LeftButton, 4},                                   // upper left: back by one
        {1, 10, 10, Qt::LeftButton, 1},                                   // never below 1
        {5, 26, 26, Qt::RightButton, 1},                                  // back by a page (19), held at 1
        {40, 3, 3, Qt::RightButton, 21},  {5, 27, 10, Qt::LeftButton, 6}, // upper right: forward by one
        {5, 40, 26, Qt::RightButton, 24},                                 // forward by a page
        {3, 30, 5, Qt::MiddleButton, 22},                                 // any other button pages too
        {30, 30, 5, Qt::LeftButton, 31},                                  // past the last entry
    };
    // The points straddle 26 and 27 in x: left of that goes back, right goes forward. The left
    // button moves by one and other buttons by 19. So 40 - 19 = 21, 5 + 19 = 24 and 3 + 19 = 22,
    // while 5 - 19 is held at 1. Forward is not limited by the entry count, so 30 becomes 31.
    startEditorAndViewer(false);
    for (const Case &c : cases) {
        model().FirstShown = static_cast<int16_t>(c.firstShown);
        QTest::mousePress(form->Picture1, c.button, {}, QPoint(c.x, c.y));
        // The press already stores in HitCell one less than the entry the release will show first.
        EXPECT_EQ(form->panel().state().HitCell, c.expected - 1);
        QTest::mouseRelease(form->Picture1, c.button, {}, QPoint(c.x, c.y));
        EXPECT_EQ(model().FirstShown, c.expected) << c.firstShown << " at " << c.x << "," << c.y;
        // The window title carries the first shown entry number.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("( %1 )  ZunoRancher").arg(c.expected));
    }
    EXPECT_TRUE(platform.starts.empty());
}

TEST_F(RancherFormClickTest, TheLowerPartOfThePageButtonOpensTheMainMenu)
{
    startEditorAndViewer(false);
    // Each answer records the menu and returns no chosen action, so showing a menu changes
    // nothing. Four answers cover more menus than should open.
    std::vector<QMenu *> shown;
    for (int i = 0; i < 4; ++i) {
        platform.menuAnswers.push_back([&](QMenu &menu) {
            shown.push_back(&menu);
            return nullptr;
        });
    }
    model().FirstShown = 4;
    // (10, 27) is the lower part of the page button, just below the paging points. It opens
    // mnuIconMain and leaves the page where it was.
    QTest::mousePress(form->Picture1, Qt::LeftButton, {}, QPoint(10, 27));
    EXPECT_EQ(form->panel().state().HitCell, 3);
    QTest::mouseRelease(form->Picture1, Qt::LeftButton, {}, QPoint(10, 27));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], form->mnuIconMain);
    EXPECT_EQ(model().FirstShown, 4);

    // The right button on an entry (a blank too) opens the entry menu; on no entry nothing opens.
    model().FirstShown = 1;
    // Cell 1 holds editor, cell 2 a blank and cell 5 no entry, so only two of the three presses
    // open a menu.
    for (int cell : {1, 2, 5}) {
        QTest::mousePress(form->Picture1, Qt::RightButton, {}, cellCenter(cell));
        QTest::mouseRelease(form->Picture1, Qt::RightButton, {}, cellCenter(cell));
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], form->mnuMain);
    EXPECT_EQ(shown[2], form->mnuMain);
}

TEST_F(RancherFormClickTest, APressShowsThePressedLookUntilTheMouseMovesOrIsReleased)
{
    // The only entry has no icon of its own, so the panel draws the ImageList1 substitute picture
    // for it.
    startWith({{QStringLiteral("アイコン無し"), appFolder(), QStringLiteral("editor")}});
    const QImage before = form->Picture1->canvas().copy();
    // The named handler receives pixel (60, 20), which lies inside cell 1.
    form->Picture1_MouseDown(RancherForm::LeftButton, 0, 60, 20);
    const QImage pressed = form->Picture1->canvas().copy();
    EXPECT_EQ(form->panel().state().PressedCell, 1);
    EXPECT_EQ(form->panel().state().PressedEntry, 1);
    // Only cell 1 changed: the pressed face and the icon 4 pixels further right and down.
    const QRect cell(form->panel().facePosition(1), QSize(40, 40));
    const QImage pressedFace = LauncherPictures::ImageList2_3().toImage();
    EXPECT_EQ(pressed.pixel(cell.topLeft() + QPoint(1, 1)), pressedFace.pixel(1, 1));
    // Every pixel outside cell 1's 40 by 40 face must be unchanged, so the press redraws nothing
    // else.
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!cell.contains(x, y)) {
                ASSERT_EQ(pressed.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
    }
    const QImage substitute = LauncherPictures::ImageList1().toImage();
    const QPoint shifted = form->panel().iconPosition(1) + QPoint(4, 4);
    const QPoint opaque(16, 16);
    // The compared point must be fully opaque; otherwise the background would show through and the
    // pixels could differ.
    ASSERT_EQ(qAlpha(substitute.pixel(opaque)), 255);
    EXPECT_EQ(pressed.pixel(shifted + opaque), substitute.pixel(opaque));

    // Moving with no button held clears the pressed cell and restores the canvas exactly.
    form->Picture1_MouseMove(0, 0, 60, 20);
    EXPECT_EQ(form->panel().state().PressedCell, 0);
    EXPECT_EQ(form->Picture1->canvas(), before);

    form->Picture1_MouseDown(RancherForm::LeftButton, 0, 60, 20);
    // A press followed by a release also leaves the canvas as it was before the press.
    form->Picture1_MouseUp(RancherForm::LeftButton, 0, 60, 20);
    EXPECT_EQ(form->Picture1->canvas(), before);
}

TEST_F(RancherFormClickTest, HoveringAnIconShowsItsTitleBesideTheMouse)
{
    startEditorAndViewer(false);
    const QPoint overEditor = iconCenter(1);
    QTest::mouseMove(form->Picture1, overEditor);
    QApplication::processEvents();
    EXPECT_TRUE(form->TitleLabel->isVisible());
    EXPECT_EQ(form->TitleLabel->text(), QStringLiteral("エディタ"));
    // The label is a child of the form. Its expected place is the mouse point mapped from Picture1
    // into form coordinates, plus 8 pixels right and down.
    EXPECT_EQ(form->TitleLabel->pos(), form->Picture1->mapTo(form.get(), overEditor + QPoint(8, 8)));

    form->Picture1_MouseMove(0, 0, iconCenter(3).x(), iconCenter(3).y());
    EXPECT_EQ(form->TitleLabel->text(), QStringLiteral("ビューア"));

    // The icon's edge, the space between icons and a blank show no title.
    for (QPoint p : {form->panel().iconPosition(1), cellCenter(1) + QPoint(18, 0), iconCenter(2)}) {
        // Hovering editor first makes the label visible, so each point below is seen to hide it.
        form->Picture1_MouseMove(0, 0, iconCenter(1).x(), iconCenter(1).y());
        ASSERT_TRUE(form->TitleLabel->isVisible());
        form->Picture1_MouseMove(0, 0, p.x(), p.y());
        EXPECT_FALSE(form->TitleLabel->isVisible()) << p.x() << "," << p.y();
    }
}

TEST_F(RancherFormClickTest, ADragFromAnotherProgramPlaysTheDragSoundAndHoldsTheIdleTimer)
{
    startEditorAndViewer(false);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(writeDocument(QStringLiteral("a.txt")))});
    QDragEnterEvent enter(iconCenter(1), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Picture1, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Entering plays Drag.Wav and stops the idle timer while the drag is over the panel.
    EXPECT_EQ(platform.sounds, std::vector<QString>{programFolder() + QStringLiteral("/Drag.Wav")});
    EXPECT_FALSE(form->timer1Running());

    QDragLeaveEvent leave;
    QApplication::sendEvent(form->Picture1, &leave);
    // Leaving restarts the idle timer with the shrink delay.
    EXPECT_TRUE(form->timer1Running());
    EXPECT_EQ(form->timer1Interval(), model().ShrinkDelay);
    EXPECT_TRUE(platform.starts.empty());
}

TEST_F(RancherFormClickTest, EachDocumentDroppedOnAnEntryStartsItsProgramOnce)
{
    startEditorAndViewer(false);
    const QStringList documents = {writeDocument(QStringLiteral("メモ.txt")), writeDocument(QStringLiteral("b.txt"))};
    dropFiles(documents, iconCenter(1));
    ASSERT_EQ(platform.starts.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(platform.starts[k].program, editor);
        // Each document is the only argument of its own start of editor.
        EXPECT_EQ(platform.starts[k].arguments, QStringList{documents[int(k)]});
    }
    // The recorder checks that one process ran per document, each in the application folder.
    ASSERT_NO_FATAL_FAILURE(recorder->expectOneProcessPerDocument(documents, appFolder()));
    EXPECT_TRUE(form->timer1Running());
    EXPECT_EQ(form->timer1Interval(), model().ShrinkDelay);
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(programFolder()));
}

TEST_F(RancherFormClickTest, DocumentsDroppedBesideAnIconOrOnABlankStartNothing)
{
    startEditorAndViewer(false);
    const QString doc = writeDocument(QStringLiteral("a.txt"));
    // The points are a blank's icon, the edge of editor's icon, a cell beyond the entries and the
    // page button at (10, 10).
    for (QPoint p : {iconCenter(2), form->panel().iconPosition(1), iconCenter(6), QPoint(10, 10)})
        dropFiles({doc}, p);
    EXPECT_TRUE(platform.starts.empty());
    EXPECT_TRUE(platform.messages.empty());
    // The unchanged titles show the drops registered nothing either.
    EXPECT_EQ(titles(), QStringLiteral("エディタ _ ビューア"));
    EXPECT_TRUE(form->timer1Running());
}

} // namespace
} // namespace zuno::test
