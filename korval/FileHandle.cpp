#include "FileHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korval
{

namespace
{
// One system call moves at most this much, so huge requests never hit the kernel's 2 GB cap.
constexpr int64_t kMaxTransfer = int64_t(1) << 30;
} // namespace

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

namespace
{
// Keeps fd only when it is a regular file, and drops the non-blocking flag it was opened with.
FileHandle regularOnly(int fd)
{
    FileHandle file(fd);
    struct stat st;
    if (!file.isOpen() || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return FileHandle();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return FileHandle();
    return file;
}
} // namespace

FileHandle FileHandle::openForReading(const char *path)
{
    if (!path || !*path)
        return FileHandle();
    return regularOnly(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
}

FileHandle FileHandle::createForWriting(const char *path)
{
    if (!path || !*path)
        return FileHandle();
    // O_TRUNC would already cut a device or a FIFO reached here; refuse them before it can.
    struct stat st;
    if (::lstat(path, &st) == 0 && !S_ISREG(st.st_mode))
        return FileHandle();
    return regularOnly(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
}

int FileHandle::release()
{
    int fd = m_fd;
    m_fd = -1;
    return fd;
}

void FileHandle::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int64_t FileHandle::size() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

namespace
{
// Repeats a read until `count` bytes have arrived or the file ends; -1 on an error.
template <typename ReadSome> int64_t readRepeatedly(char *out, int64_t count, ReadSome readSome)
{
    int64_t done = 0;
    while (done < count) {
        const int64_t want = count - done < kMaxTransfer ? count - done : kMaxTransfer;
        const ssize_t got = readSome(out + done, size_t(want), done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}
} // namespace

int64_t FileHandle::readFull(void *buffer, int64_t count)
{
    return readRepeatedly(static_cast<char *>(buffer), count,
                          [this](char *to, size_t want, int64_t) { return ::read(m_fd, to, want); });
}

int64_t FileHandle::readFullAt(void *buffer, int64_t count, int64_t offset)
{
    if (offset < 0)
        return -1;
    return readRepeatedly(static_cast<char *>(buffer), count, [this, offset](char *to, size_t want, int64_t done) {
        return ::pread(m_fd, to, want, off_t(offset + done));
    });
}

namespace
{
// Repeats a write until `count` bytes are out; the bytes written, fewer when the file takes no more.
template <typename WriteSome> int64_t writeRepeatedly(const char *in, int64_t count, WriteSome writeSome)
{
    int64_t done = 0;
    while (done < count) {
        const int64_t want = count - done < kMaxTransfer ? count - done : kMaxTransfer;
        const ssize_t put = writeSome(in + done, size_t(want), done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (put == 0)
            break;
        done += put;
    }
    return done;
}
} // namespace

int64_t FileHandle::writeFull(const void *buffer, int64_t count)
{
    return writeRepeatedly(static_cast<const char *>(buffer), count,
                           [this](const char *from, size_t want, int64_t) { return ::write(m_fd, from, want); });
}

int64_t FileHandle::writeFullAt(const void *buffer, int64_t count, int64_t offset)
{
    return writeRepeatedly(static_cast<const char *>(buffer), count,
                           [this, offset](const char *from, size_t want, int64_t done) {
                               return ::pwrite(m_fd, from, want, off_t(offset + done));
                           });
}

bool sameFile(int fd, const char *path)
{
    struct stat a;
    struct stat b;
    if (fd < 0 || !path || ::fstat(fd, &a) != 0 || ::stat(path, &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace korval
