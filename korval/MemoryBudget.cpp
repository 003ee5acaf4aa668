/*
 * Buffers come from malloc unless a size cap, set only through testing and negative when lifted,
 * refuses the request first.
 */
#include "MemoryBudget.h"

namespace korval
{

namespace
{
int64_t g_allocationLimit = -1;
}

bool budgetAllows(int64_t bytes)
{
    if (bytes < 0)
        return false;
    return g_allocationLimit < 0 || bytes <= g_allocationLimit;
}

Buffer tryAllocate(int64_t bytes)
{
    if (!budgetAllows(bytes) || uint64_t(bytes) > SIZE_MAX)
        return Buffer();
    // A zero-byte request asks malloc for one byte, so an empty buffer is still a real allocation.
    return Buffer(static_cast<unsigned char *>(std::malloc(size_t(bytes > 0 ? bytes : 1))));
}

namespace testing
{
void setAllocationLimit(int64_t bytes)
{
    g_allocationLimit = bytes;
}
} // namespace testing

} // namespace korval
