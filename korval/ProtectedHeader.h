// The 50-byte header of a protected file: layout, scrambled field encodings and their decoding,
// and the rule that names the restored file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace korval
{

constexpr int kHeaderSize = 50;
constexpr char kMagic[] = "REVERIRAZERADEVAD";
constexpr int kMagicOffset = 2;
constexpr int kExtensionOffset = 20;
constexpr int kExtensionWidth = 3;
constexpr int kAttributesOffset = 24;
constexpr int kAttributesWidth = 3;
constexpr int kSizeOffset = 28;
constexpr int kSizeWidth = 10;
constexpr int kPasswordOffset = 39;
constexpr int kPasswordWidth = 9;
// The largest plain file whose size text (" 999999999", with its leading blank) fits the size field.
constexpr int64_t kMaxProtectedSize = 999999999;

using HeaderBytes = std::array<unsigned char, kHeaderSize>;

HeaderBytes encodeHeader(const char *extensionText, const char *attributesText, const char *sizeText,
                         const char *password);

struct DecodedHeader {
    std::string extension; // up to 3 bytes, ends at the first zero byte
    std::string attributesText;
    std::string sizeText;
    std::string password; // up to 9 bytes, ends at the first zero byte
    int64_t attributes = 0;
    int64_t size = 0;
};

DecodedHeader decodeHeader(const HeaderBytes &header);

// False when the stored extension could not be part of a file name: it holds "/", a control
// character, or a byte after its zero padding has begun. Such a header is hostile or damaged.
bool extensionIsSafe(const HeaderBytes &header);

// The number at the start of text, read the usual way: leading white space, an optional sign, digits
// up to the first non-digit; 0 when there are none.
int64_t leadingNumber(const std::string &text);

// The given password matches when it has the stored one's length and bytes; case counts.
bool passwordMatches(const std::string &stored, const char *given);

// The restored file's path: the part of the file name after its first "." becomes the stored
// extension (the "." goes too when the extension is empty). Folders are never touched. No value when
// the file name has no ".".
std::optional<std::string> restoredPath(const std::string &protectedPath, const std::string &extension);

} // namespace korval
