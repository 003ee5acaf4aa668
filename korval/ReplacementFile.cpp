#include "ReplacementFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korval
{

namespace
{

// A name for the temporary file, unlikely to be taken; creation retries on a clash anyway. The
// file's own name is kept short so the temporary name stays within the file system's limit.
std::string temporaryName(const std::string &name)
{
    static std::atomic<unsigned> counter{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long long mix = (static_cast<unsigned long long>(now.tv_nsec) << 20) ^
                                   (static_cast<unsigned long long>(::getpid()) << 8) ^ counter.fetch_add(1);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", mix & 0xFFFFFFFFFFFFull);
    return "." + name.substr(0, 200) + suffix;
}

constexpr int kNameAttempts = 64;

bool g_namedOnly = false;

} // namespace

bool ReplacementFile::create(const std::string &targetPath)
{
    discard();
    const size_t slash = targetPath.rfind('/');
    m_folder = slash == std::string::npos ? "." : slash == 0 ? "/" : targetPath.substr(0, slash);
    m_name = slash == std::string::npos ? targetPath : targetPath.substr(slash + 1);
    if (m_name.empty() || m_name == "." || m_name == "..")
        return false;
    m_target = targetPath;

    struct stat st;
    m_replacesExisting = false;
    if (::lstat(targetPath.c_str(), &st) == 0) {
        // A file we may not write stays as it is, as it would if it were opened for writing.
        if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, targetPath.c_str(), W_OK, AT_EACCESS) != 0)
            return false;
        if (S_ISREG(st.st_mode))
            m_replacesExisting = true;
        else if (!S_ISLNK(st.st_mode))
            return false;
    } else if (errno != ENOENT) {
        return false;
    }

    if (!createUnnamed(m_folder) && !createNamed(m_folder, m_name))
        return false;
    struct stat created;
    if (::fstat(m_file.fd(), &created) != 0) {
        discard();
        return false;
    }
    m_createdMode = created.st_mode & 07777;
    m_mode = m_replacesExisting ? (st.st_mode & 07777) : m_createdMode;
    return true;
}

bool ReplacementFile::createUnnamed(const std::string &folder)
{
#ifdef O_TMPFILE
    // An unnamed file vanishes by itself if the process dies before commit. It gets its name through
    // /proc at commit, so without /proc a named temporary file is used instead.
    struct stat proc;
    if (g_namedOnly || ::stat("/proc/self/fd", &proc) != 0)
        return false;
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    m_file = FileHandle(fd);
    m_unnamed = true;
    return true;
#else
    (void)folder;
    return false;
#endif
}

bool ReplacementFile::createNamed(const std::string &folder, const std::string &name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = folder + "/" + temporaryName(name);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            m_file = FileHandle(fd);
            m_temporary = temporary;
            m_unnamed = false;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool ReplacementFile::giveName()
{
    if (!m_unnamed)
        return true;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", m_file.fd());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = m_folder + "/" + temporaryName(m_name);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = temporary;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

ReplacementFile::CommitStatus ReplacementFile::commit()
{
    if (!m_file.isOpen())
        return CommitStatus::NotPlaced;
    if (m_mode != m_createdMode && ::fchmod(m_file.fd(), m_mode) != 0) {
        discard();
        return CommitStatus::WriteFailed;
    }
    if (m_replacesExisting && ::fsync(m_file.fd()) != 0) {
        discard();
        return CommitStatus::WriteFailed;
    }
    if (!giveName()) {
        discard();
        return CommitStatus::NotPlaced;
    }
    // Some file systems report a failed write only at close; the file is not placed then.
    if (::close(m_file.release()) != 0 && errno != EINTR) {
        discard();
        return CommitStatus::WriteFailed;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        discard();
        return CommitStatus::NotPlaced;
    }
    m_temporary.clear();
    return CommitStatus::Ok;
}

void ReplacementFile::discard()
{
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_file.close();
}

namespace testing
{
ScopedNamedTemporaryFiles::ScopedNamedTemporaryFiles()
{
    g_namedOnly = true;
}
ScopedNamedTemporaryFiles::~ScopedNamedTemporaryFiles()
{
    g_namedOnly = false;
}
} // namespace testing

} // namespace korval
