/*
 * Checks when a command line starts the palette. hasStartToken looks only at the first twelve
 * characters, and commandLineOf rebuilds the line from the program's arguments.
 */
#include "extension/palette/core/StartToken.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

struct TokenCase {
    const char *commandLine;
    bool starts;
};

TEST(ExtensionStartToken, OnlyTheLeadingTwelveCharactersCountAndCaseDoesNot)
{
    // The token must stand at position 0 and match in full, ignoring case; whatever follows it
    // does not matter. A leading blank, a missing last "@" or one changed letter each fail.
    const TokenCase cases[] = {
        {"@MzcyYpbzfi@", true},
        {"@mzcyypbzfi@ and further text", true},
        {"@MZCYYPBZFI@", true},
        {"@MzcyYpbzfi@x", true},
        {"", false},
        {" @MzcyYpbzfi@", false},
        {"@MzcyYpbzfi", false},
        {"@MzcyYpbzfl@", false},
        {"MzcyYpbzfi@@", false},
        {"zunoex @MzcyYpbzfi@", false},
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(hasStartToken(QString::fromUtf8(c.commandLine)), c.starts) << '"' << c.commandLine << '"';
}

TEST(ExtensionStartToken, CommandLineIsTheArgumentsAfterTheProgramJoinedByOneBlank)
{
    // The program path is dropped and the remaining arguments are joined by single blanks; no
    // arguments give an empty string.
    EXPECT_EQ(commandLineOf({"/opt/zuno/zunoex", "@MzcyYpbzfi@", "a b"}), QStringLiteral("@MzcyYpbzfi@ a b"));
    EXPECT_EQ(commandLineOf({"/opt/zuno/zunoex"}), QString());
    // A token split over two arguments has a blank inside it and does not start the palette.
    EXPECT_FALSE(hasStartToken(commandLineOf({"zunoex", "@Mzcy", "Ypbzfi@"})));
    EXPECT_TRUE(hasStartToken(commandLineOf({"zunoex", "@MZCYYPBZFI@"})));
}

} // namespace
} // namespace zuno
