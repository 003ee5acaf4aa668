/*
 * Tests the text forms of values in the data files. Non-negative numbers get one leading blank,
 * and booleans read false only from " False". The number parser is strict, and conversion to 16-
 * and 32-bit integers rounds halves to even and checks the range. The last test checks which
 * strings can be stored between quotes.
 */
#include "common/ValueText.h"

#include <gtest/gtest.h>

using namespace zuno;

TEST(NumberText, NonNegativeGetsOneBlankNegativeItsSign)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, " 0"}, {20, " 20"}, {20000, " 20000"}, {-5, "-5"}, {1234.5, " 1234.5"}, {-0.25, "-0.25"}, {7.125, " 7.125"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromUtf8(c.text)) << c.value;
    // The 16-bit limits, with the minimum passed as a 64-bit integer.
    EXPECT_EQ(numberText(32767), QStringLiteral(" 32767"));
    EXPECT_EQ(numberText(qint64(-32768)), QStringLiteral("-32768"));
}

TEST(BoolText, OnlyFalseWithItsBlankReadsFalse)
{
    EXPECT_EQ(boolText(true), QStringLiteral("True"));
    EXPECT_EQ(boolText(false), QStringLiteral(" False"));
    EXPECT_FALSE(readBool(QStringLiteral(" False")));
    // Any other text reads as true, even False without its blank, with a doubled blank or with a
    // trailing blank.
    for (const char *text : {"False", "True", "", "  False", " false", "0", " False "})
        EXPECT_TRUE(readBool(QString::fromUtf8(text))) << text;
}

TEST(ParseNumber, AcceptsWhatTheFilesHoldAndNothingElse)
{
    EXPECT_EQ(parseNumber(QStringLiteral(" 20")), 20.0);
    EXPECT_EQ(parseNumber(QStringLiteral("-5")), -5.0);
    EXPECT_EQ(parseNumber(QStringLiteral(" 1234.5")), 1234.5);
    // A leading point, a plus sign and trailing blanks are accepted. Hex, exponents, inner blanks
    // and a bare point are not.
    EXPECT_EQ(parseNumber(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(parseNumber(QStringLiteral("+3 ")), 3.0);
    for (const char *bad : {"", " ", "abc", "3a", "1 2", "--1", "0x10", "1e5", "."})
        EXPECT_FALSE(parseNumber(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(ToInteger, RoundsHalvesToEvenAndChecksRange)
{
    // Worked values: 2.5 rounds to the even 2, -2.5 to -2 and 3.5 to 4, while 7.6 simply rounds to
    // the nearest value, 8.
    EXPECT_EQ(toInt16(QStringLiteral("2.5")), 2);
    EXPECT_EQ(toInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(toInt16(QStringLiteral("-2.5")), -2);
    EXPECT_EQ(toInt16(QStringLiteral("7.6")), 8);
    EXPECT_EQ(toInt16(QStringLiteral(" 32767")), 32767);
    // 32768 is one past the 16-bit maximum, so it gives no value; -32768 is the minimum and fits.
    EXPECT_FALSE(toInt16(QStringLiteral("32768")).has_value());
    EXPECT_EQ(toInt16(QStringLiteral("-32768")), -32768);
    EXPECT_FALSE(toInt16(QStringLiteral("-32769")).has_value());
    EXPECT_EQ(toInt32(QStringLiteral(" 65000")), 65000);
    // 3000000000 is above the signed 32-bit maximum, so it gives no value.
    EXPECT_FALSE(toInt32(QStringLiteral("3000000000")).has_value());
    EXPECT_FALSE(toInt16(QStringLiteral("letters")).has_value());
}

TEST(StorableValue, RefusesQuotesAndLineBreaks)
{
    EXPECT_TRUE(isStorableValue(QStringLiteral("メモ帳 (editor)")));
    EXPECT_TRUE(isStorableValue(QString()));
    // A quote would end the quoted value early, and a line break would end the line early, when
    // the file is read back.
    for (const char *bad : {"a\"b", "a\rb", "a\nb", "\""})
        EXPECT_FALSE(isStorableValue(QString::fromUtf8(bad))) << bad;
}
