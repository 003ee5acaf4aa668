// The shared progress window: its captions and place, and DedEnd's question setting AbortRequested.
#include "extension/protect/gui/Form4.h"

#include "PaletteFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zuno
{
namespace
{

class Form4Test : public test::PaletteFixture
{
};

// showAtTwips takes a top-left corner in twips and returns at once. The form converts at 15 twips
// per pixel.
TEST_F(Form4Test, ShowsItsCaptionsAtTheGivenPlaceWithoutBlocking)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    Form4 form(palette);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("操作中"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("処理中のファイル：　"));
    EXPECT_EQ(form.DedEnd->text(), QStringLiteral("取り消し"));
    EXPECT_EQ(form.FileCpMvName->text(), QString());

    // 1280 x 1024 pixels at 15 twips: the centre is (9600, 7680) twips.
    form.showAtTwips(palette.ScreenCenterX - 3060, palette.ScreenCenterY - 1395);
    EXPECT_TRUE(form.isVisible());
    // (9600 - 3060) / 15 = 436 and (7680 - 1395) / 15 = 419.
    EXPECT_EQ(form.pos(), QPoint((9600 - 3060) / 15, (7680 - 1395) / 15));
    // The offsets are half the window: 3060 * 2 / 15 = 408 and 1395 * 2 / 15 = 186, so the window
    // sits centred on the screen.
    EXPECT_EQ(form.size(), QSize(408, 186));

    form.setCaption(QStringLiteral("解読処理中"));
    form.setFileText(QStringLiteral("解読処理中です：　処理ファイル[ /tmp/a.ZPF ]"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("解読処理中"));
    EXPECT_EQ(form.FileCpMvName->text(), QStringLiteral("解読処理中です：　処理ファイル[ /tmp/a.ZPF ]"));
    // DedEnd starts visible. setDedEndVisible hides and shows the button itself, and dedEndVisible
    // reports that setting.
    EXPECT_TRUE(form.dedEndVisible());
    form.setDedEndVisible(false);
    EXPECT_FALSE(form.dedEndVisible());
    EXPECT_FALSE(form.DedEnd->isVisible());
    form.setDedEndVisible(true);
    EXPECT_TRUE(form.DedEnd->isVisible());

    // unload hides the form.
    form.unload();
    EXPECT_FALSE(form.isVisible());
}

// Each click on DedEnd asks one question, and only Yes sets the flag. The flag lives on the
// palette, so form.abortRequested and palette.AbortRequested read the same value.
TEST_F(Form4Test, DedEndAsksAndOnlyYesRequestsTheAbort)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    Form4 form(palette);
    form.showWithoutBlocking();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The fake platform answers boxes from messageAnswers in order and records each box it shows.
    platform.messageAnswers = {MsgAnswer::No};
    QTest::mouseClick(form.DedEnd, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("処理を中断してもよろしいのですね！？"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 36);
    EXPECT_FALSE(form.abortRequested());
    EXPECT_FALSE(palette.AbortRequested);

    platform.messageAnswers = {MsgAnswer::Yes};
    QTest::mouseClick(form.DedEnd, Qt::LeftButton);
    EXPECT_TRUE(palette.AbortRequested);
    EXPECT_TRUE(form.abortRequested());
    // clearAbortRequest resets the palette's flag ready for the next run.
    form.clearAbortRequest();
    EXPECT_FALSE(palette.AbortRequested);
}

// Closing from the title bar asks the same question but is refused either way. close() returns
// false and the window stays up, to be unloaded by the running work.
TEST_F(Form4Test, TheCloseBoxAsksLikeDedEndAndLeavesTheWindowToTheRun)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    Form4 form(palette);
    form.showWithoutBlocking();

    platform.messageAnswers = {MsgAnswer::Yes};
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(palette.AbortRequested);
    ASSERT_EQ(platform.messages.size(), 1u);

    // While the run cannot be stopped the close box does nothing at all.
    palette.AbortRequested = false;
    // Hiding DedEnd is what tells the close box that no abort is offered.
    form.setDedEndVisible(false);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(palette.AbortRequested);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// A queued click waits in the event queue, and the flag turns true only after the pump serves it.
TEST_F(Form4Test, PumpingEventsServesAClickOnDedEndQueuedDuringARun)
{
    writeDefaultIni();
    ExpandForm &palette = load();
    Form4 form(palette);
    form.showWithoutBlocking();
    platform.messageAnswers = {MsgAnswer::Yes};
    // A click that arrives while the run works is only served when the run lets events run.
    QMetaObject::invokeMethod(form.DedEnd, &QPushButton::click, Qt::QueuedConnection);
    EXPECT_FALSE(palette.AbortRequested);
    // pumpEvents is static, so a run can call it without holding the form.
    Form4::pumpEvents();
    EXPECT_TRUE(palette.AbortRequested);
}

} // namespace
} // namespace zuno
