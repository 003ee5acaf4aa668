/*
 * Writes whole files atomically. A mkstemp temporary is made in the target's folder, then written,
 * fsynced, closed and renamed over the target; on any failure the temporary is unlinked. freeBytes
 * climbs to the nearest existing folder before asking statvfs, and a process-wide probe can answer
 * in its place. sameFile compares device and inode numbers.
 */
#include "extension/protect/core/SplitSetFiles.h"

#include "extension/protect/core/FileFacts.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zuno::SplitSetFiles
{

namespace
{

FreeSpaceProbe &probe()
{
    // The probe is a plain static with no lock, unlike the library's responder.
    static FreeSpaceProbe instance;
    return instance;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        // A write interrupted by a signal is retried. A short write advances and loops, and a zero
        // return is taken as failure so the loop cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// A temporary file beside `target`, opened for writing; -1 when the folder takes no new file.
int openTemporaryBeside(const QString &target, QByteArray &temporaryName, mode_t mode)
{
    // For "/x", folderOf gives "", and the pattern becomes "/.zuno-XXXXXX" in the root. A bare
    // name uses ".". Either way the rename stays within one folder.
    const QString folder = target.contains(QLatin1Char('/')) ? FileFacts::folderOf(target) : QStringLiteral(".");
    temporaryName = QFile::encodeName(folder + QStringLiteral("/.zuno-XXXXXX"));
    // mkstemp rewrites the XXXXXX in place, which is why the name is a writable QByteArray handed
    // back to the caller.
    const int fd = ::mkstemp(temporaryName.data());
    if (fd >= 0)
        ::fchmod(fd, mode);
    return fd;
}

bool finish(int fd, const QByteArray &temporaryName, const QString &target, bool written)
{
    written = written && ::fsync(fd) == 0;
    // The descriptor is closed even when fsync failed, since close comes first in the expression.
    // The rename happens only if the data was synced and the close succeeded.
    written = ::close(fd) == 0 && written;
    written = written && ::rename(temporaryName.constData(), QFile::encodeName(target).constData()) == 0;
    if (!written)
        ::unlink(temporaryName.constData());
    return written;
}

} // namespace

std::optional<uint64_t> freeBytes(const QString &path)
{
    QString where = path;
    struct statvfs info {
    };
    for (;;) {
        // An empty path is asked as "/".
        if (::statvfs(QFile::encodeName(where.isEmpty() ? QStringLiteral("/") : where).constData(), &info) == 0)
            return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
        // Only ENOENT makes it climb: "/mnt/f/new/MEMO" that does not exist is retried as
        // "/mnt/f/new", then "/mnt/f". Any other error gives nothing.
        if (errno != ENOENT || where.isEmpty() || where == QLatin1String("/"))
            return std::nullopt;
        where = FileFacts::folderOf(where);
    }
}

void setFreeSpaceProbe(FreeSpaceProbe newProbe)
{
    probe() = std::move(newProbe);
}

std::optional<uint64_t> probeFreeBytes(const QString &path)
{
    return probe() ? probe()(path) : freeBytes(path);
}

bool installRestoreProgram(const QString &restoreProgram, const QString &target)
{
    // O_NONBLOCK keeps a fifo from blocking the open; fstat then rejects anything that is not a
    // regular file.
    const int source = ::open(QFile::encodeName(restoreProgram).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat info {
    };
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(source);
        return false;
    }
    QByteArray temporaryName;
    const int fd = openTemporaryBeside(target, temporaryName, 0755);
    if (fd < 0) {
        ::close(source);
        return false;
    }
    bool copied = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A read error marks the copy failed, while a zero read is the normal end of the file;
        // both leave the loop.
        if (n < 0)
            copied = false;
        if (n <= 0)
            break;
        if (!writeAll(fd, buffer, n)) {
            copied = false;
            break;
        }
    }
    ::close(source);
    // A failed copy still goes through finish, which removes the temporary so the target is left
    // untouched.
    return finish(fd, temporaryName, target, copied);
}

WriteResult writeWholeFile(const QString &target, const QByteArray &bytes)
{
    QByteArray temporaryName;
    const int fd = openTemporaryBeside(target, temporaryName, 0644);
    // CreateFailed means only that no temporary could be made; every later failure is WriteFailed.
    if (fd < 0)
        return WriteResult::CreateFailed;
    const bool written = writeAll(fd, bytes.constData(), bytes.size());
    return finish(fd, temporaryName, target, written) ? WriteResult::Written : WriteResult::WriteFailed;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {
    };
    struct stat second {
    };
    // Both names must exist. Because stat follows links, a link and its target compare as the same
    // file.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace zuno::SplitSetFiles
