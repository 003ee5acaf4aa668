/*
 * Converts numbers and Booleans to and from the text of value-line files. numberText writes whole
 * doubles through the integer form and others with up to six decimals, trailing zeros dropped; the
 * integer converters parse with parseNumber, round half to even and check the range.
 */
#include "common/ValueText.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace zuno
{

QString numberText(qint64 value)
{
    const QString digits = QString::number(value);
    return value >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString numberText(double value)
{
    // 9.0e15 is below 2^53, so every whole double in range is exact and fits qint64.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return numberText(static_cast<qint64>(value));
    // Example: 1234.5 gives "1234.500000", trimmed to "1234.5", then " 1234.5".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral(" False");
}

bool readBool(const QString &text)
{
    // Anything but exactly " False" reads as true, including empty text and "False" without the
    // blank.
    return text != QLatin1String(" False");
}

std::optional<double> parseNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

template <typename Int> static std::optional<Int> toInt(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return std::nullopt;
    const double rounded = roundHalfEven(*value);
    // The range is checked after rounding: "32767.4" gives 32767 and fits int16, "32767.5" rounds
    // to 32768 and gives nothing.
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(rounded);
}

std::optional<int16_t> toInt16(const QString &text)
{
    return toInt<int16_t>(text);
}

std::optional<int32_t> toInt32(const QString &text)
{
    return toInt<int32_t>(text);
}

bool isStorableValue(const QString &text)
{
    return !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

} // namespace zuno
