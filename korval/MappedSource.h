// Blocks of a file to walk: straight from a read-only mapping when the file can be mapped (no copy
// out of the page cache), otherwise read into buffers of our own. A mapped file that shrinks or
// fails to read while it is walked raises SIGBUS; guardedRun turns that into a failed result.
#pragma once

#include "MemoryBudget.h"

#include <cstdint>

namespace korval
{

class FileHandle;

enum class SourceAccess { Mapped, Read };

class MappedSource
{
  public:
    // Maps size bytes of file when access is Mapped and mapping works; otherwise reads blocks of up
    // to maxBlock bytes into two buffers (slots 0 and 1).
    MappedSource(FileHandle &file, int64_t size, int64_t maxBlock, SourceAccess access);
    ~MappedSource();
    MappedSource(const MappedSource &) = delete;
    MappedSource &operator=(const MappedSource &) = delete;

    // False when neither the mapping nor the buffers could be had.
    bool ready() const { return m_mapping || (m_slots[0] && m_slots[1]); }
    bool mapped() const { return m_mapping != nullptr; }

    // length bytes from offset, all inside the file, or null when they cannot be read.
    const unsigned char *fetch(int slot, int64_t offset, int64_t length);

    enum class Walk { Forward, Backward };

    // Done with length bytes from offset, walking in the given direction: a mapping gives their pages
    // back (they come back from the page cache if touched again), so a long walk keeps only a few
    // blocks resident. The pages just behind the range go too: the kernel maps pages around each
    // fault (up to a large folio), which brings some already released ones back.
    void release(int64_t offset, int64_t length, Walk walk);

    // Runs work(context). With a mapping, a bus error inside the mapping (the file cut short
    // meanwhile, a failing disk) ends the work early and gives false instead of killing the process.
    bool guardedRun(void (*work)(void *), void *context);

  private:
    FileHandle &m_file;
    int64_t m_size = 0;
    unsigned char *m_mapping = nullptr;
    Buffer m_slots[2];
};

} // namespace korval
