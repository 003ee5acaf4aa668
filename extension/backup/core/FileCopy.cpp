#include "extension/backup/core/FileCopy.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno::FileCopy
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

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// A new, unused name in the destination's folder; the file is created (O_EXCL) and open.
int createTemporary(const QByteArray &destination, QByteArray &tempPath)
{
    tempPath = folderOf(destination) + "/.zuno-copy-XXXXXX";
    return ::mkostemp(tempPath.data(), O_CLOEXEC);
}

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

CopyResult copyContent(int in, int out, const std::function<bool()> &keepGoing)
{
    // The kernel copies (and may share blocks); when it cannot between these two files, we copy
    // through a buffer.
    // The caller is asked before the first block and after each whole block: once for a small file.
    bool kernelCopy = true;
    bool ask = true;
    std::vector<char> buffer;
    size_t copiedSinceAsked = 0;
    for (;;) {
        if (ask && keepGoing && !keepGoing())
            return CopyResult::Cancelled;
        ask = false;
        if (kernelCopy) {
            const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, BlockSize, 0);
            if (copied > 0) {
                ask = static_cast<size_t>(copied) == BlockSize;
                continue;
            }
            if (copied == 0)
                return CopyResult::Copied;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL)
                return CopyResult::Failed;
            kernelCopy = false;
            buffer.resize(1024 * 1024);
        }
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return CopyResult::Failed;
        }
        if (got == 0)
            return CopyResult::Copied;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got)))
            return CopyResult::Failed;
        copiedSinceAsked += static_cast<size_t>(got);
        if (copiedSinceAsked >= BlockSize) {
            copiedSinceAsked = 0;
            ask = true;
        }
    }
}

CopyResult copyLink(const QByteArray &source, const QByteArray &destination)
{
    std::vector<char> target(4096);
    for (;;) {
        const ssize_t length = ::readlink(source.constData(), target.data(), target.size());
        if (length < 0)
            return CopyResult::Failed;
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            break;
        }
        target.resize(target.size() * 2);
    }
    target.push_back('\0');
    struct stat linkStat;
    if (::lstat(source.constData(), &linkStat) != 0)
        return CopyResult::Failed;
    // A link cannot be made with mkstemp: try fresh names until one is free.
    const QByteArray folder = folderOf(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray tempPath = folder + "/.zuno-link-" + QByteArray::number(::random(), 36);
        if (::symlink(target.data(), tempPath.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return CopyResult::Failed;
        }
        const struct timespec times[2] = {linkStat.st_atim, linkStat.st_mtim};
        ::utimensat(AT_FDCWD, tempPath.constData(), times, AT_SYMLINK_NOFOLLOW);
        if (::rename(tempPath.constData(), destination.constData()) != 0) {
            ::unlink(tempPath.constData());
            return CopyResult::Failed;
        }
        return CopyResult::Copied;
    }
    return CopyResult::Failed;
}

} // namespace

std::optional<int> attributes(const QString &path)
{
    return attributes(QFile::encodeName(path));
}

std::optional<int> attributes(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    int attrs = S_ISDIR(st.st_mode) ? FolderBit : 32;
    if (!(st.st_mode & S_IWUSR))
        attrs |= 1;
    if (path.mid(path.lastIndexOf('/') + 1).startsWith('.'))
        attrs |= 2;
    return attrs;
}

std::optional<Facts> facts(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    const qint64 ms = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return Facts{static_cast<qint64>(st.st_size), QDateTime::fromMSecsSinceEpoch(ms)};
}

QString dateTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy/MM/dd H:mm:ss"));
}

SavedAttributes clearAttributes(const QByteArray &native)
{
    SavedAttributes saved;
    struct stat st;
    if (::lstat(native.constData(), &st) != 0)
        return saved;
    saved.mode = st.st_mode & 07777;
    saved.isLink = S_ISLNK(st.st_mode);
    if (!saved.isLink && !(st.st_mode & S_IWUSR))
        ::chmod(native.constData(), (st.st_mode & 07777) | S_IWUSR);
    return saved;
}

bool putBack(const QByteArray &native, const SavedAttributes &saved)
{
    if (!saved.mode)
        return false;
    if (saved.isLink) {
        struct stat st;
        return ::lstat(native.constData(), &st) == 0;
    }
    return ::chmod(native.constData(), *saved.mode) == 0;
}

CopyResult copyFile(const QByteArray &from, const QByteArray &to, Links links, const std::function<bool()> &keepGoing)
{
    if (links == Links::CopyAsLink) {
        struct stat st;
        if (::lstat(from.constData(), &st) != 0)
            return CopyResult::Failed;
        if (S_ISLNK(st.st_mode))
            return copyLink(from, to);
    }
    // Opened without blocking, so that a pipe cannot hang the run; only regular files are copied.
    Fd in(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::CopyAsLink ? O_NOFOLLOW : 0)));
    if (in.get() < 0)
        return CopyResult::Failed;
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return CopyResult::Failed;
    ::fcntl(in.get(), F_SETFL, 0);

    QByteArray tempPath;
    Fd out(createTemporary(to, tempPath));
    if (out.get() < 0)
        return CopyResult::Failed;
    CopyResult result = copyContent(in.get(), out.get(), keepGoing);
    if (result == CopyResult::Copied) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::fchmod(out.get(), st.st_mode & 0777) != 0 || ::futimens(out.get(), times) != 0 || !out.close() ||
            ::rename(tempPath.constData(), to.constData()) != 0)
            result = CopyResult::Failed;
    }
    if (result != CopyResult::Copied)
        ::unlink(tempPath.constData());
    return result;
}

bool makeFolder(const QByteArray &path)
{
    return ::mkdir(path.constData(), 0777) == 0;
}

std::optional<QList<FolderItem>> listFolder(const QByteArray &path)
{
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return std::nullopt;
    QList<FolderItem> items;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            folder = ::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        items.append({QByteArray(name), folder});
    }
    ::closedir(dir);
    return items;
}

} // namespace zuno::FileCopy
