#include "MappedSource.h"

#include "FileHandle.h"

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korval
{

namespace
{

// The one guarded walk of the process (the library is not reentrant). Plain globals, not
// thread_local: the handler may run on any thread and must touch nothing that allocates.
sigjmp_buf g_jump;
volatile sig_atomic_t g_armed = 0;
volatile long g_owner = 0;
const unsigned char *volatile g_begin = nullptr;
const unsigned char *volatile g_end = nullptr;
struct sigaction g_previous;

void onBusError(int signal, siginfo_t *info, void *)
{
    const auto *address = static_cast<const unsigned char *>(info ? info->si_addr : nullptr);
    if (g_armed && g_owner == long(::syscall(SYS_gettid)) && address >= g_begin && address < g_end) {
        g_armed = 0;
        siglongjmp(g_jump, 1);
    }
    // Not ours: hand the signal back to whoever had it; the faulting access repeats and reaches them.
    ::sigaction(signal, &g_previous, nullptr);
}

} // namespace

MappedSource::MappedSource(FileHandle &file, int64_t size, int64_t maxBlock, SourceAccess access)
    : m_file(file), m_size(size)
{
    if (access == SourceAccess::Mapped && size > 0 && uint64_t(size) <= SIZE_MAX) {
        void *mapping = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, file.fd(), 0);
        if (mapping != MAP_FAILED) {
            m_mapping = static_cast<unsigned char *>(mapping);
            return;
        }
    }
    m_slots[0] = tryAllocate(maxBlock);
    m_slots[1] = tryAllocate(maxBlock);
}

MappedSource::~MappedSource()
{
    if (m_mapping)
        ::munmap(m_mapping, size_t(m_size));
}

const unsigned char *MappedSource::fetch(int slot, int64_t offset, int64_t length)
{
    if (offset < 0 || length < 0 || offset + length > m_size)
        return nullptr;
    if (m_mapping)
        return m_mapping + offset;
    unsigned char *buffer = m_slots[slot & 1].get();
    return m_file.readFullAt(buffer, length, offset) == length ? buffer : nullptr;
}

void MappedSource::release(int64_t offset, int64_t length, Walk walk)
{
    if (!m_mapping || length <= 0)
        return;
    // Pages mapped around a fault never lie further away than one huge page.
    constexpr int64_t kAroundFault = int64_t(2) << 20;
    int64_t begin = offset;
    int64_t end = offset + length;
    if (walk == Walk::Forward)
        begin -= kAroundFault;
    else
        end += kAroundFault;
    // Whole pages around the range: a page shared with the next block is simply mapped again.
    static const int64_t page = ::sysconf(_SC_PAGESIZE) > 0 ? ::sysconf(_SC_PAGESIZE) : 4096;
    const int64_t first = std::max<int64_t>(begin, 0) / page * page;
    const int64_t last = (std::min(end, m_size) + page - 1) / page * page;
    if (last > first)
        ::madvise(m_mapping + first, size_t(last - first), MADV_DONTNEED);
}

bool MappedSource::guardedRun(void (*work)(void *), void *context)
{
    if (!m_mapping) {
        work(context);
        return true;
    }
    struct sigaction action = {};
    action.sa_sigaction = &onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &g_previous) != 0)
        return false;
    g_owner = long(::syscall(SYS_gettid));
    g_begin = m_mapping;
    g_end = m_mapping + m_size;

    volatile bool completed = false;
    if (sigsetjmp(g_jump, 1) == 0) {
        g_armed = 1;
        work(context);
        g_armed = 0;
        completed = true;
    }
    ::sigaction(SIGBUS, &g_previous, nullptr);
    return completed;
}

} // namespace korval
