/*
 * Checks two text-to-number parsers against tables of inputs. autoMinimizeMinutesFromText turns
 * option text into whole minutes, and numericValue reads the leading number of a string. Each
 * failing row prints its input in quotes, so a blank or empty case stays visible.
 */
#include "extension/palette/core/ExtensionOptions.h"
#include "extension/palette/core/NumericValue.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(ExtensionOptions, MinutesAreRoundedHalfToEvenAndKeptWithinOneToTen)
{
    struct Case {
        const char *text;
        int minutes;
    };
    // The rows trace the rule. "2.5" rounds to 2 and "3.5" to 4 (halves to even), and "7.6" rounds
    // to 8. Zero, negatives, unparsable text and "1e400" all give 1, while "25", "1e9" and the
    // twenty-digit number give 10.
    const Case cases[] = {
        {"0", 1},     {"-3", 1},   {"word", 1},  {"", 1},      {"25", 10},
        {"7.6", 8},   {"2.5", 2},  {"3.5", 4},   {"1.5", 2},   {"0.5", 1},
        {" 5", 5},    {"10", 10},  {"10.5", 10}, {"10.6", 10}, {"1e9", 10},
        {"1e400", 1}, {"6 分", 6}, {"+4", 4},    {".5", 1},    {"99999999999999999999", 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autoMinimizeMinutesFromText(QString::fromUtf8(c.text)), c.minutes) << '"' << c.text << '"';
}

TEST(ExtensionOptions, NumericValueTakesTheLeadingNumberOnly)
{
    struct Case {
        const char *text;
        double value;
    };
    // Blanks before the number are skipped, and a sign must touch the digits, so "- 3" gives 0. A
    // bare exponent marker is dropped, so "1e" gives 1, and text with no leading number gives 0.
    const Case cases[] = {{"  12", 12}, {"-7.25x", -7.25}, {"1e3", 1000}, {"1e", 1}, {"e3", 0},
                          {"- 3", 0},   {"3-4", 3},        {"\t8", 8},    {".", 0},  {"+.5", 0.5}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(numericValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace zuno
