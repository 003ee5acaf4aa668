/*
 * Counts the palette's idle minutes and turns each window event into an order for its timer. With
 * the setting 0, the resize and dialog events leave both the count and the timer alone.
 */
#include "extension/palette/core/IdleCount.h"

namespace zuno
{

IdleCount::TimerAction IdleCount::windowResized(int32_t autoMinimizeMinutes)
{
    if (autoMinimizeMinutes == 0)
        return TimerAction::Keep;
    IdleMinutes = 0;
    return TimerAction::Restart;
}

IdleCount::TimerAction IdleCount::dialogOpening(int32_t autoMinimizeMinutes)
{
    if (autoMinimizeMinutes == 0)
        return TimerAction::Keep;
    IdleMinutes = 0;
    return TimerAction::Stop;
}

IdleCount::TimerAction IdleCount::dialogClosed(int32_t autoMinimizeMinutes)
{
    return windowResized(autoMinimizeMinutes);
}

IdleCount::Tick IdleCount::timerTick(int32_t autoMinimizeMinutes)
{
    Tick tick;
    if (autoMinimizeMinutes == 0)
        tick.timer = TimerAction::Stop;
    // The count stops at its largest value instead of overflowing.
    if (IdleMinutes < INT16_MAX)
        ++IdleMinutes;
    // With the setting 3, the third tick makes the count 3, so it resets, stops the timer and
    // minimises. With 0 the count is at least 1 after a tick and never matches, so the tick only
    // stops the timer.
    if (IdleMinutes == autoMinimizeMinutes) {
        IdleMinutes = 0;
        tick.timer = TimerAction::Stop;
        tick.minimise = true;
    }
    return tick;
}

} // namespace zuno
