#include "launcher/core/ShrinkDelayText.h"

#include "common/ValueText.h"

namespace zuno
{

QString shrinkDelaySecondsText(int32_t shrinkDelayMs)
{
    return numberText(static_cast<qint64>(shrinkDelayMs / 1000));
}

std::optional<int32_t> shrinkDelayFromSecondsText(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qint64 seconds = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Stop counting once past the cap, so a long row of digits cannot overflow.
        if (seconds <= MaxShrinkDelayMs)
            seconds = seconds * 10 + (c.unicode() - '0');
    }
    const qint64 ms = seconds * 1000;
    return static_cast<int32_t>(ms > MaxShrinkDelayMs ? MaxShrinkDelayMs : ms);
}

} // namespace zuno
