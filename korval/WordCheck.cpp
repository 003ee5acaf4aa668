/*
 * Searches a file for a byte string, one chunk at a time. includeWordCheck opens the file and
 * finds a buffer size that can be allocated. It then reads each chunk, upper-cases it when asked,
 * and searches it with chunkContains, stopping at a match or a short read.
 */
#include "WordCheck.h"

#include "FileHandle.h"
#include "MemoryBudget.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace korval
{

void upperCaseAscii(unsigned char *buffer, int64_t count)
{
    for (int64_t i = 0; i < count; ++i) {
        if (buffer[i] >= 'a' && buffer[i] <= 'z')
            buffer[i] = static_cast<unsigned char>(buffer[i] - 'a' + 'A');
    }
}

bool chunkContains(const unsigned char *chunk, int64_t count, const char *word)
{
    const auto *end = static_cast<const unsigned char *>(std::memchr(chunk, 0, size_t(count)));
    const std::string_view text(reinterpret_cast<const char *>(chunk), size_t(end ? end - chunk : count));
    // A null word is searched as the empty string, which find reports at position 0, so it counts
    // as found even in an empty chunk.
    return text.find(word ? word : "") != std::string_view::npos;
}

int32_t includeWordCheck(const char *filePath, const char *word, int32_t upperCase)
{
    FileHandle file = FileHandle::openForReading(filePath);
    if (!file.isOpen())
        return word::kNotOpened;

    Buffer buffer;
    int64_t chunk = 0;
    if (upperCase != 0) {
        for (chunk = word::kUpperChunk;; chunk -= word::kUpperStep) {
            buffer = tryAllocate(chunk);
            if (buffer)
                break;
            if (chunk <= word::kSmallest)
                return word::kNoMemory;
        }
    } else {
        // The whole file first (an empty one too); stepping down to nothing ends the attempts.
        chunk = file.size();
        // Example for a 250000-byte file: 250000, 150000 and 50000 are tried, and the next step
        // reaches -50000, which ends with kNoMemory.
        for (bool first = true;; first = false, chunk -= word::kWholeStep) {
            if (chunk <= 0 && !first)
                return word::kNoMemory;
            buffer = tryAllocate(chunk);
            if (buffer)
                break;
            if (chunk <= word::kSmallest)
                return word::kNoMemory;
        }
    }

    for (;;) {
        // A failed read is taken as 0 bytes, so it ends the loop below as not found rather than as
        // an error.
        const int64_t got = std::max<int64_t>(file.readFull(buffer.get(), chunk), 0);
        if (upperCase != 0)
            upperCaseAscii(buffer.get(), got);
        if (chunkContains(buffer.get(), got, word))
            return word::kFound;
        if (got < chunk || got == 0)
            return word::kNotFound;
    }
}

} // namespace korval
