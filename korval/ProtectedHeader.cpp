/*
 * Builds and reads the 50-byte header. encodeHeader starts from all zeros, writes the magic and
 * each field zero-padded to its width, then scrambles attributes as 2c+3, size as 2c+4 and
 * password by adding passwordShift(i), each modulo 256. decodeHeader undoes each scramble and cuts
 * every field at its first zero byte before leadingNumber turns the attribute and size texts into
 * numbers.
 */
#include "ProtectedHeader.h"

#include <cstring>

namespace korval
{

namespace
{

// The first width bytes of text, zero-padded.
void copyField(const char *text, int width, unsigned char *out)
{
    // Text longer than width is cut with no terminator; a null text, like an empty one, leaves the
    // field all zero.
    int i = 0;
    if (text) {
        for (; i < width && text[i] != '\0'; ++i)
            out[i] = static_cast<unsigned char>(text[i]);
    }
    for (; i < width; ++i)
        out[i] = 0;
}

int passwordShift(int i)
{
    // Grows with position and wraps modulo 256 once added to a byte: i = 0 gives 2, i = 1 gives
    // 78, i = 8 gives 666, which adds 154.
    return i * (i + 75) + 2;
}

// Decoding divides the byte taken as signed and truncates toward zero, as the format was made.
char halve(unsigned char stored, int offset)
{
    // Only bytes whose stored value stays below 128 come back unchanged: '5' (53) is stored as 109
    // and gives (109 - 3) / 2 = 53, padding stored as 3 gives 0 again, but a byte 100 stored as
    // 203 reads as -53 and gives -28.
    int value = static_cast<signed char>(stored);
    return static_cast<char>((value - offset) / 2);
}

std::string untilZero(const char *bytes, int width)
{
    int length = 0;
    while (length < width && bytes[length] != '\0')
        ++length;
    return std::string(bytes, size_t(length));
}

} // namespace

HeaderBytes encodeHeader(const char *extensionText, const char *attributesText, const char *sizeText,
                         const char *password)
{
    HeaderBytes header{};
    // The magic goes in without its terminating zero, filling offsets 2 to 18.
    std::memcpy(header.data() + kMagicOffset, kMagic, sizeof kMagic - 1);

    copyField(extensionText, kExtensionWidth, header.data() + kExtensionOffset);

    unsigned char *attributes = header.data() + kAttributesOffset;
    copyField(attributesText, kAttributesWidth, attributes);
    for (int i = 0; i < kAttributesWidth; ++i)
        attributes[i] = static_cast<unsigned char>(2 * attributes[i] + 3);

    unsigned char *size = header.data() + kSizeOffset;
    copyField(sizeText, kSizeWidth, size);
    for (int i = 0; i < kSizeWidth; ++i)
        size[i] = static_cast<unsigned char>(2 * size[i] + 4);

    unsigned char *secret = header.data() + kPasswordOffset;
    copyField(password, kPasswordWidth, secret);
    for (int i = 0; i < kPasswordWidth; ++i)
        secret[i] = static_cast<unsigned char>(secret[i] + passwordShift(i));
    return header;
}

DecodedHeader decodeHeader(const HeaderBytes &header)
{
    DecodedHeader decoded;

    char extension[kExtensionWidth];
    std::memcpy(extension, header.data() + kExtensionOffset, kExtensionWidth);
    decoded.extension = untilZero(extension, kExtensionWidth);

    char attributes[kAttributesWidth];
    for (int i = 0; i < kAttributesWidth; ++i)
        attributes[i] = halve(header[kAttributesOffset + i], 3);
    decoded.attributesText = untilZero(attributes, kAttributesWidth);

    char size[kSizeWidth];
    for (int i = 0; i < kSizeWidth; ++i)
        size[i] = halve(header[kSizeOffset + i], 4);
    decoded.sizeText = untilZero(size, kSizeWidth);

    char secret[kPasswordWidth];
    for (int i = 0; i < kPasswordWidth; ++i)
        secret[i] = static_cast<char>(header[kPasswordOffset + i] - passwordShift(i));
    decoded.password = untilZero(secret, kPasswordWidth);

    decoded.attributes = leadingNumber(decoded.attributesText);
    decoded.size = leadingNumber(decoded.sizeText);
    return decoded;
}

bool extensionIsSafe(const HeaderBytes &header)
{
    bool padding = false;
    // Zero bytes may only trail: "a\0b" is refused because a byte follows the padding, while an
    // all-zero field (no extension) passes; bytes 0x80 and above are let through.
    for (int i = 0; i < kExtensionWidth; ++i) {
        const unsigned char c = header[kExtensionOffset + i];
        if (c == 0) {
            padding = true;
            continue;
        }
        if (padding || c < 0x20 || c == 0x7F || c == '/')
            return false;
    }
    return true;
}

int64_t leadingNumber(const std::string &text)
{
    size_t i = 0;
    // Skips the white space isspace takes in the C locale: space, and tab through carriage return.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // At most 10 digits fit the field, so the value cannot overflow 64 bits.
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    // A sign with no digits, such as "-", gives 0.
    return negative ? -value : value;
}

bool passwordMatches(const std::string &stored, const char *given)
{
    // A null password matches only an empty stored one.
    if (!given)
        return stored.empty();
    return std::strlen(given) == stored.size() && std::memcmp(given, stored.data(), stored.size()) == 0;
}

std::optional<std::string> restoredPath(const std::string &protectedPath, const std::string &extension)
{
    size_t nameStart = protectedPath.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    // The first "." of the file name counts, and a "." in a folder name is never used:
    // "dir.x/a.b.c" with extension "txt" gives "dir.x/a.txt", and with an empty one "dir.x/a".
    size_t dot = protectedPath.find('.', nameStart);
    if (dot == std::string::npos)
        return std::nullopt;
    if (extension.empty())
        return protectedPath.substr(0, dot);
    return protectedPath.substr(0, dot + 1) + extension;
}

} // namespace korval
