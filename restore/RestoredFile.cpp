#include "RestoredFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The temporary file a signal handler must remove; only async-signal-safe calls touch it there.
char g_pendingPath[4096];
std::atomic<bool> g_pending{false};

void removePendingAndExit(int signalNumber)
{
    if (g_pending.exchange(false))
        ::unlink(g_pendingPath);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// exit() from deep inside the window toolkit (the display went away) skips every destructor.
void removePendingAtExit()
{
    if (g_pending.exchange(false))
        ::unlink(g_pendingPath);
}

void watchSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(removePendingAtExit);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {
        };
        // A signal the caller chose to ignore stays ignored.
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {
        };
        action.sa_handler = removePendingAndExit;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber, &action, nullptr);
    }
}

void setPending(const std::string &path)
{
    if (path.size() >= sizeof g_pendingPath)
        return;
    std::memcpy(g_pendingPath, path.c_str(), path.size() + 1);
    g_pending = true;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The hidden name of the temporary file: "." + the file's name (cut to leave room within the 255-byte
// limit of a name, at a character boundary) + "." + six random letters.
std::string temporaryName(const std::string &destination, std::mt19937 &random)
{
    const auto slash = destination.find_last_of('/');
    std::string name = slash == std::string::npos ? destination : destination.substr(slash + 1);
    std::size_t keep = std::min<std::size_t>(name.size(), 200);
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    name.resize(keep);
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, 'x');
    for (auto &c : suffix)
        c = letters[random() % (sizeof letters - 1)];
    return "." + name + "." + suffix;
}

} // namespace

RestoredFile::RestoredFile(std::string destination) : m_destination(std::move(destination)) {}

RestoredFile::~RestoredFile()
{
    discard();
}

bool RestoredFile::create()
{
    struct stat existing {
    };
    m_replacesExisting = ::lstat(m_destination.c_str(), &existing) == 0;
    watchSignals();
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string folder = folderOf(m_destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = (folder == "/" ? "" : folder) + "/" + temporaryName(m_destination, random);
        m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = path;
            setPending(path);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool RestoredFile::commit()
{
    if (m_fd < 0)
        return false;
    bool ok = !m_replacesExisting || ::fdatasync(m_fd) == 0;
    // Some file systems report a failed write only when the file is closed.
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && ::rename(m_temporary.c_str(), m_destination.c_str()) == 0) {
        g_pending = false;
        m_temporary.clear();
        return true;
    }
    discard();
    return false;
}

void RestoredFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        g_pending = false;
        m_temporary.clear();
    }
}
