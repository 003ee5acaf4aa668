// The header of a protected file: its layout and field encodings, the decoding rules and the name of
// the restored file.
#include "ProtectedHeader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace korval;

namespace
{

TEST(KorvalProtectedHeader, EmptyFieldsGiveTheFillBytes)
{
    // With every field empty the 50-byte header has zeros at 0-1, 19, 23, 27, 38 and 48-49 between
    // the fields, the 17-byte mark at 2-18, extension 20-22, attributes 24-26, size 28-37 and
    // password 39-47.
    const HeaderBytes header = encodeHeader("", "", "", "");
    const unsigned char fill[9] = {2, 78, 156, 236, 62, 146, 232, 64, 154};
    EXPECT_EQ(0, std::memcmp(header.data() + 39, fill, 9));
    // An empty attribute byte 0 is stored as 2*0 + 3.
    for (int i = 24; i < 27; ++i)
        EXPECT_EQ(3, header[i]) << i;
    // An empty size byte is stored as 2*0 + 4.
    for (int i = 28; i < 38; ++i)
        EXPECT_EQ(4, header[i]) << i;
    for (int i : {0, 1, 19, 20, 21, 22, 23, 27, 38, 48, 49})
        EXPECT_EQ(0, header[i]) << i;
    EXPECT_EQ(0, std::memcmp(header.data() + 2, "REVERIRAZERADEVAD", 17));
}

TEST(KorvalProtectedHeader, FieldsAreScrambledByteForByte)
{
    // The extension is stored as it is, attribute bytes as 2c + 3 and size bytes as 2c + 4; each
    // password byte is added to the fill byte at its position, modulo 256, and unused positions
    // keep the fill.
    const HeaderBytes header = encodeHeader("TXT", " 32", " 3", "pass");
    // For the attributes ' 32': space 32 gives 67, '3' 51 gives 105, '2' 50 gives 103; for the
    // size ' 3': 68, 106, then 4 for each padding zero.
    const unsigned char expected[50] = {0,
                                        0,
                                        'R',
                                        'E',
                                        'V',
                                        'E',
                                        'R',
                                        'I',
                                        'R',
                                        'A',
                                        'Z',
                                        'E',
                                        'R',
                                        'A',
                                        'D',
                                        'E',
                                        'V',
                                        'A',
                                        'D',
                                        0,
                                        'T',
                                        'X',
                                        'T',
                                        0,
                                        67,
                                        105,
                                        103,
                                        0, // " 32": 2c + 3
                                        68,
                                        106,
                                        4,
                                        4,
                                        4,
                                        4,
                                        4,
                                        4,
                                        4,
                                        4,
                                        0, // " 3": 2c + 4, then the fill
                                        'p' + 2,
                                        'a' + 78,
                                        ('s' + 156) % 256,
                                        ('s' + 236) % 256,
                                        62,
                                        146,
                                        232,
                                        64,
                                        154,
                                        0,
                                        0};
    EXPECT_EQ(0, std::memcmp(header.data(), expected, 50));
}

TEST(KorvalProtectedHeader, LongFieldsAreCut)
{
    // Fields are cut to their widths: 3 bytes of extension and of attributes, 10 of size and 9 of
    // password. The 11-character size text loses its last zero, so the size reads as 100 000 000.
    const HeaderBytes header = encodeHeader("HTML", " 1234", " 1000000000", "abcdefghij");
    EXPECT_EQ(0, std::memcmp(header.data() + 20, "HTM", 3));
    EXPECT_EQ(0, header[23]);
    // Decoding reverses each encoding and gives the attributes and the size both as text and as
    // numbers.
    const DecodedHeader decoded = decodeHeader(header);
    EXPECT_EQ("HTM", decoded.extension);
    EXPECT_EQ(" 12", decoded.attributesText);
    EXPECT_EQ(" 100000000", decoded.sizeText);
    EXPECT_EQ(100000000, decoded.size);
    EXPECT_EQ("abcdefghi", decoded.password);
}

TEST(KorvalProtectedHeader, DecodingGivesTheFieldsBack)
{
    // '!' (33) plus the fill byte 236 wraps to 13, so decoding must undo the sum modulo 256 to
    // give the password back.
    const HeaderBytes header = encodeHeader("c", " 33", " 999999999", "Zz9!~");
    const DecodedHeader decoded = decodeHeader(header);
    EXPECT_EQ("c", decoded.extension);
    EXPECT_EQ(33, decoded.attributes);
    EXPECT_EQ(999999999, decoded.size);
    EXPECT_EQ("Zz9!~", decoded.password);
}

TEST(KorvalProtectedHeader, LeadingNumberReadsTheUsualWay)
{
    const struct {
        const char *text;
        int64_t value;
    } cases[] = {{" 32", 32},     {"-5", -5},
                 {"  12abc", 12}, {"", 0},
                 {"abc", 0},      {" 999999999", 999999999},
                 {"+7", 7},       {"9999999999", 9999999999LL}};
    for (const auto &c : cases)
        EXPECT_EQ(c.value, leadingNumber(c.text)) << c.text;
}

TEST(KorvalProtectedHeader, PasswordMustMatchInLengthAndBytes)
{
    // Only the same length and the same bytes match: case counts, and neither a prefix nor a
    // longer password passes; two empty passwords match.
    const struct {
        const char *stored;
        const char *given;
        bool matches;
    } cases[] = {{"secret", "secret", true}, {"secret", "Secret", false},
                 {"secret", "secre", false}, {"secret", "secrets", false},
                 {"ecr", "secret", false},   {"", "", true},
                 {"", "x", false},           {"x", "", false}};
    for (const auto &c : cases)
        EXPECT_EQ(c.matches, passwordMatches(c.stored, c.given)) << c.stored << " / " << c.given;
}

TEST(KorvalProtectedHeader, RestoredNameChangesTheFileNameOnly)
{
    // The file name from its first dot on is replaced by a dot and the stored extension, or by
    // nothing when that is empty; dots in folder names are ignored, and a file name without a dot
    // is refused.
    const struct {
        const char *path;
        const char *extension;
        const char *restored; // nullptr: refused
    } cases[] = {
        {"/doc/MEMO.ZPF", "TXT", "/doc/MEMO.TXT"},
        {"/doc/README.ZPF", "", "/doc/README"},
        {"/doc/archive.tar.ZPF", "gz", "/doc/archive.gz"},
        {"/v1.2/MEMO.ZPF", "TXT", "/v1.2/MEMO.TXT"},
        {"/a.b/c.d/MEMO.ZPF", "TXT", "/a.b/c.d/MEMO.TXT"},
        {"MEMO.ZPF", "TXT", "MEMO.TXT"},
        {"/v1.2/README", "TXT", nullptr},
        {"README", "", nullptr},
    };
    for (const auto &c : cases) {
        const auto restored = restoredPath(c.path, c.extension);
        if (c.restored) {
            ASSERT_TRUE(restored.has_value()) << c.path;
            EXPECT_EQ(c.restored, *restored) << c.path;
        } else {
            EXPECT_FALSE(restored.has_value()) << c.path;
        }
    }
}

} // namespace
