#pragma once
// The text forms of numbers and Booleans in our value-line files, and their conversion back.
//
// Numbers: a non-negative number is written with one leading blank (" 20"), a negative one with its
// minus sign ("-5"); whole values have no decimal point, others keep their fraction ("1234.5").
// Booleans: "True" and " False"; on reading only the exact text " False" is False.

#include <QString>

#include <cstdint>
#include <optional>

namespace zuno
{

QString numberText(double value);
QString numberText(qint64 value);
inline QString numberText(int value)
{
    return numberText(static_cast<qint64>(value));
}

QString boolText(bool value);
bool readBool(const QString &text);

// Parses a decimal number as the files hold it: blanks around it, an optional sign, digits with an
// optional fraction (".5" too). Anything else (letters, empty text, several numbers) gives nothing.
std::optional<double> parseNumber(const QString &text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// parseNumber, rounded half-to-even, and range-checked: nothing when the text does not convert or
// the rounded value does not fit.
std::optional<int16_t> toInt16(const QString &text);
std::optional<int32_t> toInt32(const QString &text);

// Text that a value line can hold: no double quote, CR or LF (the format has no escaping).
bool isStorableValue(const QString &text);

} // namespace zuno
