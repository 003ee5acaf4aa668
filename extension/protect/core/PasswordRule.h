#pragma once
// What Form5 accepts as a password: at most 8 printable half-width ASCII characters (blank
// included), as the window's label asks. The library stores passwords as bytes, so anything else
// could not be typed the same way again on another desktop.

#include <QString>

namespace zuno::PasswordRule
{

constexpr int MaxLength = 8;

// True when every character is printable ASCII (U+0020 to U+007E).
inline bool isPrintableAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// The accepted password: the first 8 characters.
inline QString accepted(const QString &text)
{
    return text.left(MaxLength);
}

} // namespace zuno::PasswordRule
