#pragma once
// The palette's idle minutes: Timer1 ticks once a minute while automatic minimising is on; mouse
// activity over the palette starts the count again, and after AutoMinimizeMinutes ticks without it
// the palette minimises itself and the timer stops until the window is shown again.
//
// Each call says what to do with the timer; the window owns the real timer and obeys.

#include <cstdint>

namespace zuno
{

class IdleCount
{
  public:
    static constexpr int TimerIntervalMs = 60000;

    enum class TimerAction { Keep, Restart, Stop };

    int16_t IdleMinutes = 0;

    // Every call gets the current AutoMinimizeMinutes setting (0 = never).
    // The window was resized, shown or restored (never while minimised).
    TimerAction windowResized(int32_t autoMinimizeMinutes);
    // The mouse moved over the window, Picture1 or a button that counts as activity.
    void mouseActivity() { IdleMinutes = 0; }
    // The options box opens / has closed.
    TimerAction dialogOpening(int32_t autoMinimizeMinutes);
    TimerAction dialogClosed(int32_t autoMinimizeMinutes);

    struct Tick {
        TimerAction timer = TimerAction::Keep;
        bool minimise = false;
    };
    Tick timerTick(int32_t autoMinimizeMinutes);
};

} // namespace zuno
