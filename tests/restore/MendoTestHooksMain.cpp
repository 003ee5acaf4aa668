// A test build of the restore program: the same program with the free space and the copy buffer's
// memory answered from the environment, for the cases a test cannot make real (a disk with exactly
// the needed space free, a failing free-space query, memory running out). Never installed.
//   ZUNO_TEST_FREE_BYTES=n          the destination has n bytes free
//   ZUNO_TEST_FREE_SPACE_ERROR=e    asking for the free space fails with error number e
//   ZUNO_TEST_ALLOC_FAILURES=k      the first k buffer allocations fail
//   ZUNO_TEST_NO_KERNEL_COPY=1      the pieces are copied through the buffer only (no copy_file_range)
//   ZUNO_TEST_FILE_SIZE_LIMIT=n     no file may grow beyond n bytes (a disk that fills up): writes
//                                   beyond it fail with EFBIG
#include "CopyBuffer.h"
#include "DiskSpace.h"
#include "MendoMain.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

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
    if (const char *limit = std::getenv("ZUNO_TEST_FILE_SIZE_LIMIT")) {
        // Ignored, SIGXFSZ turns into a failing write instead of ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = std::strtoull(limit, nullptr, 10);
        const struct rlimit fileSize = {bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    }
    const char *noKernelCopy = std::getenv("ZUNO_TEST_NO_KERNEL_COPY");
    EnvironmentDiskSpace disk;
    FailingAllocator allocator;
    return runMendo(argv[0], disk, allocator, !(noKernelCopy && *noKernelCopy == '1'));
}
