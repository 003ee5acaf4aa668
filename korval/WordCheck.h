// Whether a file contains a word (IncludeWordCheck).
#pragma once

#include <cstdint>

namespace korval
{

namespace word
{
constexpr int32_t kFound = 1;
constexpr int32_t kNotFound = 0;
constexpr int32_t kNotOpened = -1;
constexpr int32_t kNoMemory = -2;

// Chunk sizes tried with the upper-case flag: 65535, then 10000 less each time down to 5535.
constexpr int64_t kUpperChunk = 65535;
constexpr int64_t kUpperStep = 10000;
// Without the flag the whole file is tried first, then 100000 less each time.
constexpr int64_t kWholeStep = 100000;
// An allocation at or below this size that fails ends the attempts.
constexpr int64_t kSmallest = 10000;
} // namespace word

// ASCII letters of buffer to upper case; other bytes (also those of multi-byte characters) stay.
void upperCaseAscii(unsigned char *buffer, int64_t count);

// Whether word occurs in the text that ends at the chunk's first NUL or at its end.
bool chunkContains(const unsigned char *chunk, int64_t count, const char *word);

int32_t includeWordCheck(const char *filePath, const char *word, int32_t upperCase);

} // namespace korval
