#include "common/RegularFileCopy.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno::RegularFileCopy
{

namespace
{

// Closes a descriptor when it goes out of scope.
class Fd
{
  public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    // Closes now and reports a failed close (a delayed write error).
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Small enough that a slow disk still lets the windows be served a few times a second.
constexpr size_t BlockSize = 1024 * 1024;

Result copyContent(int in, int out, const std::function<bool()> &keepGoing)
{
    // The kernel copies (and may share blocks); when it cannot between these two files, we copy
    // through a buffer.
    bool kernelCopy = true;
    bool ask = true;
    std::vector<char> buffer;
    size_t copiedSinceAsked = 0;
    for (;;) {
        if (ask && keepGoing && !keepGoing())
            return Result::Cancelled;
        ask = false;
        if (kernelCopy) {
            const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, BlockSize, 0);
            if (copied > 0) {
                ask = static_cast<size_t>(copied) == BlockSize;
                continue;
            }
            if (copied == 0)
                return Result::Copied;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                return Result::Failed;
            kernelCopy = false;
            buffer.resize(BlockSize);
        }
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Result::Failed;
        }
        if (got == 0)
            return Result::Copied;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got)))
            return Result::Failed;
        copiedSinceAsked += static_cast<size_t>(got);
        if (copiedSinceAsked >= BlockSize) {
            copiedSinceAsked = 0;
            ask = true;
        }
    }
}

// The file the copy is written to, created and open; `written` is its name.
int createOutput(const QByteArray &destination, Landing landing, QByteArray &written)
{
    if (landing == Landing::CreateNew) {
        written = destination;
        return ::open(destination.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    written = folderOf(destination) + "/.zuno-copy-XXXXXX";
    return ::mkostemp(written.data(), O_CLOEXEC);
}

} // namespace

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

Result copy(const QByteArray &source, const QByteArray &destination, Landing landing, SourceLinks links,
            const std::function<bool()> &keepGoing)
{
    Fd in(::open(source.constData(),
                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == SourceLinks::Refuse ? O_NOFOLLOW : 0)));
    if (in.get() < 0)
        return Result::Failed;
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Result::Failed;
    ::fcntl(in.get(), F_SETFL, 0);

    QByteArray written;
    Fd out(createOutput(destination, landing, written));
    if (out.get() < 0)
        return Result::Failed;
    Result result = copyContent(in.get(), out.get(), keepGoing);
    if (result == Result::Copied) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::fchmod(out.get(), st.st_mode & 0777) != 0 || ::futimens(out.get(), times) != 0 || !out.close())
            result = Result::Failed;
    }
    if (result == Result::Copied && landing == Landing::ReplaceThroughTemporary &&
        ::rename(written.constData(), destination.constData()) != 0)
        result = Result::Failed;
    // The name is ours either way: created exclusively, or a fresh temporary name.
    if (result != Result::Copied)
        ::unlink(written.constData());
    return result;
}

} // namespace zuno::RegularFileCopy
