// The size texts and the total-size message.
#include "extension/tools/core/SizeText.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

TEST(SizeText, BytesThousandsAndMillionsCutNotRounded)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, " 0Byte"},
        {512, " 512Byte"},
        {999, " 999Byte"},
        {1000, " 1K"},
        {2000, " 2K"},
        {12345, " 12K"},
        {999999, " 999K"}, // 999.999 cut, not 1000K
        {1000000, " 1M"},
        {1234567, " 1.23M"},
        {1239999, " 1.23M"}, // cut, not 1.24
        {1500000, " 1.5M"},
        {1001000, " 1.00M"}, // 1.001 cut two places after the point
        {5000000, " 5M"},
        {999999999, " 999.99M"},
        {5000000000LL, " 5000M"}, // a 5 GB total stays 5 GB
        {123456789012LL, " 123456.78M"},
        {20000000000000LL, " 20000000M"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(sizeText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(SizeText, MessageHasItsExactBlanks)
{
    EXPECT_EQ(totalSizeMessage(999, 4096),
              QString::fromUtf8(" 総容量      :  999Byte  ( 999 )\r\r [実ﾃﾞｨｽｸ容量：  4K  ( 4096 ) ]"));
    EXPECT_EQ(totalSizeMessage(0, 0),
              QString::fromUtf8(" 総容量      :  0Byte  ( 0 )\r\r [実ﾃﾞｨｽｸ容量：  0Byte  ( 0 ) ]"));
    EXPECT_EQ(TotalSizeTitle, QString::fromUtf8("選択フォルダ，ファイルの総容量"));
}

} // namespace
} // namespace zuno
