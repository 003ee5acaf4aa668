#include "common/NarrowText.h"

#include <gtest/gtest.h>

using namespace zuno;

TEST(NarrowText, Utf8IsReadAsUtf8)
{
    EXPECT_EQ(decodeNarrow(QStringLiteral("復元.ini").toUtf8()), QStringLiteral("復元.ini"));
    EXPECT_EQ(decodeNarrow(QByteArray("plain")), QStringLiteral("plain"));
}

TEST(NarrowText, Cp932BytesAreConverted)
{
    // "ｽﾞﾉ" half-width katakana and "復元" in code page 932.
    EXPECT_EQ(decodeNarrow(QByteArray("\xBD\xDE\xC9", 3)), QStringLiteral("ｽﾞﾉ"));
    EXPECT_EQ(decodeNarrow(QByteArray("\x95\x9C\x8C\xB3", 4)), QStringLiteral("復元"));
    // The NEC/IBM extensions that only CP932 (not plain Shift-JIS) has: "①".
    EXPECT_EQ(decodeNarrow(QByteArray("\x87\x40", 2)), QStringLiteral("①"));
}

TEST(NarrowText, UndecodableBytesBecomeReplacementCharacters)
{
    const QString text = decodeCp932(QByteArray("a\x81", 2));
    EXPECT_EQ(text.left(1), QStringLiteral("a"));
    EXPECT_TRUE(text.contains(QChar(0xFFFD)));
}
