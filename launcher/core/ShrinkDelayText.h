#pragma once
// The shrink delay as the options window shows and reads it: whole seconds in a text box, stored
// in milliseconds. The box's own label announces the range 0-65; more than 65 seconds is taken as
// the longest delay (65000 ms), anything that is not a whole number of seconds is refused.

#include <QString>

#include <cstdint>
#include <optional>

namespace zuno
{

constexpr int32_t MaxShrinkDelayMs = 65000;

// The delay in whole seconds (the remainder dropped) by the number-to-text rule: 20000 -> " 20".
QString shrinkDelaySecondsText(int32_t shrinkDelayMs);

// Milliseconds from the box's text: ASCII digits with blanks around them allowed, capped at
// 65000. Empty text, letters, signs, fractions and full-width digits give nothing.
std::optional<int32_t> shrinkDelayFromSecondsText(const QString &text);

} // namespace zuno
