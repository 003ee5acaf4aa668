#pragma once
// The numeric value of a text as the palette's settings and option box read it: leading blanks are
// skipped, then the longest leading decimal number (sign, digits, fraction, exponent) is taken and
// the rest ignored. A text that does not begin with a number gives 0.

#include <QString>

namespace zuno
{

double numericValue(const QString &text);

} // namespace zuno
