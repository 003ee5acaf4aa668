// A test build of the restore program: the same program with the free space and the copy buffer's
// memory answered from the environment, for the cases a test cannot make real (a disk with exactly
// the needed space free, a failing free-space query, memory running out). Never installed.
//   ZUNO_TEST_FREE_BYTES=n          the destination has n bytes free
//   ZUNO_TEST_FREE_SPACE_ERROR=e    asking for the free space fails with error number e
//   ZUNO_TEST_ALLOC_FAILURES=k      the first k buffer allocations fail
#include "CopyBuffer.h"
#include "DiskSpace.h"
#include "MendoMain.h"

#include <cstdlib>

namespace
{

class EnvironmentDiskSpace : public DiskSpace
{
  public:
    bool freeBytes(const std::string &path, std::uint64_t &bytes, int &errorNumber) override
    {
        if (const char *error = std::getenv("ZUNO_TEST_FREE_SPACE_ERROR")) {
            errorNumber = std::atoi(error);
            return false;
        }
        if (const char *free = std::getenv("ZUNO_TEST_FREE_BYTES")) {
            bytes = std::strtoull(free, nullptr, 10);
            return true;
        }
        return m_system.freeBytes(path, bytes, errorNumber);
    }

  private:
    SystemDiskSpace m_system;
};

class FailingAllocator : public BufferAllocator
{
  public:
    FailingAllocator()
    {
        if (const char *failures = std::getenv("ZUNO_TEST_ALLOC_FAILURES"))
            m_failuresLeft = std::atoi(failures);
    }
    void *allocate(std::size_t bytes) override
    {
        if (m_failuresLeft > 0) {
            --m_failuresLeft;
            return nullptr;
        }
        return m_heap.allocate(bytes);
    }
    void release(void *block) override { m_heap.release(block); }

  private:
    HeapAllocator m_heap;
    int m_failuresLeft = 0;
};

} // namespace

int main(int, char **argv)
{
    EnvironmentDiskSpace disk;
    FailingAllocator allocator;
    return runMendo(argv[0], disk, allocator);
}
