#pragma once
// The three options the options box edits, and how its minutes box is read.

#include <QString>

#include <cstdint>

namespace zuno
{

struct ExtensionOptions {
    bool SoundOn = false;
    bool AlwaysOnTop = false;
    int32_t AutoMinimizeMinutes = 0; // 0 = never, otherwise 1..10

    bool operator==(const ExtensionOptions &) const = default;
};

constexpr int32_t MinAutoMinimizeMinutes = 1;
constexpr int32_t MaxAutoMinimizeMinutes = 10;

// The minutes typed into the options box: its numeric value (a word gives 0) rounded to the nearest
// whole number, halves to the even neighbour, then kept within 1..10.
int32_t autoMinimizeMinutesFromText(const QString &text);

} // namespace zuno
