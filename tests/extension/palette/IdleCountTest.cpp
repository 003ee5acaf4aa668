/*
 * Checks IdleCount, which counts timer ticks without mouse activity. It tells the caller whether
 * to minimise the palette and whether to restart, stop or keep its timer. windowResized,
 * mouseActivity and the dialog calls clear the count in IdleMinutes, and timerTick compares the
 * count with the minutes set. A setting of 0 switches auto-minimise off.
 */
#include "extension/palette/core/IdleCount.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

using Action = IdleCount::TimerAction;

TEST(ExtensionIdleCount, MinimisesAfterTheSetNumberOfQuietTicksAndStopsTheTimer)
{
    IdleCount idle;
    // With 3 minutes, ticks 1 and 2 pass and tick 3 minimises, asks for the timer to stop and
    // clears the count to 0.
    EXPECT_EQ(idle.windowResized(3), Action::Restart);
    EXPECT_FALSE(idle.timerTick(3).minimise);
    EXPECT_FALSE(idle.timerTick(3).minimise);
    const IdleCount::Tick third = idle.timerTick(3);
    EXPECT_TRUE(third.minimise);
    EXPECT_EQ(third.timer, Action::Stop);
    EXPECT_EQ(idle.IdleMinutes, 0);
}

TEST(ExtensionIdleCount, MouseActivityStartsTheCountAgain)
{
    IdleCount idle;
    idle.windowResized(3);
    idle.timerTick(3);
    idle.timerTick(3);
    idle.mouseActivity();
    EXPECT_FALSE(idle.timerTick(3).minimise);
    EXPECT_FALSE(idle.timerTick(3).minimise);
    EXPECT_TRUE(idle.timerTick(3).minimise);
}

TEST(ExtensionIdleCount, ResizeRestartsTheCount)
{
    IdleCount idle;
    // This tick before the resize adds to the count, which the resize must clear, so two more
    // ticks are needed at a setting of 2.
    idle.timerTick(2);
    EXPECT_EQ(idle.windowResized(2), Action::Restart);
    EXPECT_EQ(idle.IdleMinutes, 0);
    EXPECT_FALSE(idle.timerTick(2).minimise);
    EXPECT_TRUE(idle.timerTick(2).minimise);
}

TEST(ExtensionIdleCount, NeverMinimisesWhenSwitchedOff)
{
    IdleCount idle;
    // With 0 minutes the resize leaves the timer as it is, and every tick asks for it to stop.
    EXPECT_EQ(idle.windowResized(0), Action::Keep);
    for (int i = 0; i < 5; ++i) {
        const IdleCount::Tick tick = idle.timerTick(0);
        EXPECT_FALSE(tick.minimise);
        EXPECT_EQ(tick.timer, Action::Stop);
    }
}

TEST(ExtensionIdleCount, TheOptionsBoxStopsAndRearmsTheTimer)
{
    IdleCount idle;
    idle.timerTick(5);
    // With minutes set, opening the options box stops the timer and clears the count, and closing
    // it restarts the timer. With 0, neither call touches the timer.
    EXPECT_EQ(idle.dialogOpening(5), Action::Stop);
    EXPECT_EQ(idle.IdleMinutes, 0);
    EXPECT_EQ(idle.dialogClosed(5), Action::Restart);
    EXPECT_EQ(idle.dialogOpening(0), Action::Keep);
    EXPECT_EQ(idle.dialogClosed(0), Action::Keep);
}

TEST(ExtensionIdleCount, CountDoesNotOverflow)
{
    IdleCount idle;
    // The count starts at the largest 16-bit value; a tick must neither wrap it nor minimise.
    idle.IdleMinutes = INT16_MAX;
    EXPECT_FALSE(idle.timerTick(0).minimise);
    EXPECT_EQ(idle.IdleMinutes, INT16_MAX);
}

} // namespace
} // namespace zuno
