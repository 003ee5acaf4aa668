/*
 * Writes a file's new content to a uniquely named temporary file beside it, using raw POSIX calls,
 * syncs it, and then renames it over the target; it also finds and removes the temporary files
 * that an interrupted save left behind. `replaceFileAtomically` and `leftoverSavesOf` build the
 * same name: the target's name, then `TemporaryMark`, then `RandomLength` letters or digits. Both
 * resolve a link through `finalPath`, so leftovers are looked for beside the file that a save
 * actually replaces.
 */
#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno
{

namespace
{

// The temporary names and the leftover pattern are both built from these two values, so they must
// change together, or old leftovers will no longer be found.
const QString TemporaryMark = QStringLiteral(".saving-");
constexpr int RandomLength = 6;

QString randomSuffix()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < RandomLength; ++i)
        suffix.append(QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]));
    return suffix;
}

// The file a save replaces: a link's target, so that the link stays a link.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

bool writeAll(int fd, const QByteArray &content)
{
    const char *data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        // A write interrupted by a signal before it wrote anything is retried.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) // a short write is followed by the error (ENOSPC, EFBIG) on the next call
            return false;
        data += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename itself reaches the disk; a failure here leaves a whole file anyway
        ::close(fd);
    }
}

} // namespace

AtomicSaveResult replaceFileAtomically(const QString &path, const QByteArray &content)
{
    const QString target = finalPath(path);
    QByteArray temporary;
    int fd = -1;
    // O_EXCL never reuses a name that already exists. On EEXIST a new suffix is tried, up to 100
    // times, and any other error gives up at once. O_NOFOLLOW makes a link at that name fail
    // instead of being written through.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(target + TemporaryMark + randomSuffix());
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return AtomicSaveResult::OpenFailed;
    }
    if (fd < 0)
        return AtomicSaveResult::OpenFailed;

    // The new file keeps the permissions of the one it replaces.
    struct stat old {
    };
    // Only the permission bits of a regular file are copied. When there is no old file, the new
    // one keeps 0666 less the umask.
    if (::stat(QFile::encodeName(target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    // The content is synced before the rename, so the name never points at data that is not yet on
    // disk.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    // Close runs even after a failed write, so the descriptor is always released, and an error
    // from close fails the save too.
    ok = ::close(fd) == 0 && ok;
    // The temporary file is in the target's folder, so the rename stays on one file system and
    // swaps the file in a single step.
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return AtomicSaveResult::WriteFailed;
    }
    syncFolder(QFileInfo(target).absolutePath());
    return AtomicSaveResult::Saved;
}

QStringList leftoverSavesOf(const QString &path)
{
    const QFileInfo target(finalPath(path));
    const QDir folder = target.absoluteDir();
    // The name is escaped and the pattern anchored, so only an exact name matches:
    // `a.ini.saving-Xy12Zq` does, but `a.ini.saving-Xy12Zq.bak` does not.
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName() + TemporaryMark) +
                                            QStringLiteral("[A-Za-z0-9]{%1}").arg(RandomLength)));
    QStringList found;
    // Hidden entries are listed so that names starting with a dot are found. Links are skipped
    // because a save only ever creates regular files.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.isSymLink() && pattern.match(entry.fileName()).hasMatch())
            found.append(entry.absoluteFilePath());
    }
    return found;
}

int removeLeftoverSaves(const QString &path)
{
    int removed = 0;
    for (const QString &leftover : leftoverSavesOf(path))
        removed += QFile::remove(leftover) ? 1 : 0;
    return removed;
}

} // namespace zuno
