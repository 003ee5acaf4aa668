// Protecting a file and restoring it: the two operations behind AngoGo and UnAngoGo, with their
// result codes (see korval.h).
#pragma once

#include <cstdint>
#include <sys/types.h>

namespace korval
{

namespace protect
{
constexpr int32_t kOk = 0;
constexpr int32_t kSourceNotOpened = 1;
constexpr int32_t kTargetNotCreated = 2;
constexpr int32_t kHeaderNotWritten = 3;
constexpr int32_t kBodyFailed = 4;
} // namespace protect

namespace restore
{
constexpr int32_t kOk = 0;
constexpr int32_t kProtectedNotOpened = 1;
constexpr int32_t kRestoredNotCreated = 2;
constexpr int32_t kFrontPassFailed = 5;
constexpr int32_t kBackPassFailed = 6;
constexpr int32_t kWrongPassword = 7;
constexpr int32_t kSizeMismatch = 8;
} // namespace restore

int32_t protectFile(const char *sourcePath, const char *targetPath, const char *extensionText,
                    const char *attributesText, const char *sizeText, const char *password);

int32_t restoreFile(const char *protectedPath, const char *password);

// The permission bits for the attribute bits of the format: 1 (read-only) takes every write
// permission away, otherwise the owner may write. The other bits have no meaning for a plain file.
mode_t attributeMode(mode_t mode, int64_t attributes);

} // namespace korval
