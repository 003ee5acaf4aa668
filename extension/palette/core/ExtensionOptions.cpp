#include "extension/palette/core/ExtensionOptions.h"

#include "extension/palette/core/NumericValue.h"

#include "common/ValueText.h"

#include <algorithm>

namespace zuno
{

int32_t autoMinimizeMinutesFromText(const QString &text)
{
    // Clamped before the conversion so that a huge number cannot overflow the integer.
    const double rounded = roundHalfEven(numericValue(text));
    const double clamped = std::clamp(rounded, double(MinAutoMinimizeMinutes), double(MaxAutoMinimizeMinutes));
    return static_cast<int32_t>(clamped);
}

} // namespace zuno
