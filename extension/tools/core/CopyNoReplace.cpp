#include "extension/tools/core/CopyNoReplace.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno
{

namespace
{

class Fd
{
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool copyContent(int from, int to)
{
    // Inside the kernel where the file systems allow it; otherwise through a buffer.
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (copied == 0)
            return true;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return false;
        break;
    }
    static constexpr ssize_t BufferSize = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[BufferSize]);
    for (;;) {
        const ssize_t got = ::read(from, buffer.get(), BufferSize);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(to, buffer.get(), got))
            return false;
    }
}

} // namespace

bool copyFileNoReplace(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    Fd in(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return false;
    struct stat facts;
    if (::fstat(in.get(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return false;
    Fd out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return false;
    bool ok = copyContent(in.get(), out.get());
    ok = ok && ::fchmod(out.get(), facts.st_mode & 0777) == 0;
    const struct timespec times[2] = {facts.st_atim, facts.st_mtim};
    ok = ok && ::futimens(out.get(), times) == 0;
    ok = out.close() && ok;
    if (!ok)
        ::unlink(to.constData()); // ours: created exclusively above
    return ok;
}

} // namespace zuno
