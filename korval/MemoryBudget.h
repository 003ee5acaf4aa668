// Working buffers of the library. Allocation may fail like any allocation; the operations then step
// down to smaller sizes as their rules say. Tests imitate a machine short of memory by capping the
// size that may be granted (an in-process seam, not part of the exported interface).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace korval
{

struct FreeDeleter {
    void operator()(unsigned char *p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char[], FreeDeleter>;

// A buffer of exactly bytes bytes (one byte at least), or null when the request is refused.
Buffer tryAllocate(int64_t bytes);

// True when a request of bytes would be granted by the budget (the allocator may still fail).
bool budgetAllows(int64_t bytes);

namespace testing
{
// Requests larger than bytes fail from now on; a negative value lifts the cap.
void setAllocationLimit(int64_t bytes);

class ScopedAllocationLimit
{
  public:
    explicit ScopedAllocationLimit(int64_t bytes) { setAllocationLimit(bytes); }
    ~ScopedAllocationLimit() { setAllocationLimit(-1); }
    ScopedAllocationLimit(const ScopedAllocationLimit &) = delete;
    ScopedAllocationLimit &operator=(const ScopedAllocationLimit &) = delete;
};
} // namespace testing

} // namespace korval
