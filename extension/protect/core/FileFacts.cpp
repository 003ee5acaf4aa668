/*
 * Reads facts about a path through POSIX stat and turns them into the classic attribute number,
 * the byte length and the last-modified time. It also tests whether a name exists with lstat,
 * gives the owner write permission back with chmod, and splits paths at "/". Each query stats the
 * path afresh, and stat follows links, so a link whose target is gone gives nothing.
 */
#include "extension/protect/core/FileFacts.h"

#include <QFile>

#include <sys/stat.h>

namespace zuno::FileFacts
{

namespace
{

std::optional<struct stat> statOf(const QString &path)
{
    struct stat info {
    };
    // A failing stat, including one on a dangling link, gives nothing rather than zeroed facts.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

std::optional<int> attributes(const QString &path)
{
    const auto info = statOf(path);
    if (!info)
        return std::nullopt;
    int result = 0;
    // A folder gets only 16 and a regular file gets 32, so a device or fifo gets neither. For
    // example, a read-only regular file named ".x" gives 32|1|2 = 35.
    if (S_ISDIR(info->st_mode))
        result |= AttrDirectory;
    else if (S_ISREG(info->st_mode))
        result |= AttrArchive;
    if (!(info->st_mode & S_IWUSR))
        result |= AttrReadOnly;
    if (fileNameOf(path).startsWith(QLatin1Char('.')))
        result |= AttrHidden;
    return result;
}

std::optional<int64_t> length(const QString &path)
{
    const auto info = statOf(path);
    if (!info)
        return std::nullopt;
    return static_cast<int64_t>(info->st_size);
}

std::optional<QDateTime> lastModified(const QString &path)
{
    const auto info = statOf(path);
    if (!info)
        return std::nullopt;
    // Only whole seconds are kept; the nanoseconds in tv_nsec are dropped.
    return QDateTime::fromSecsSinceEpoch(info->st_mtim.tv_sec);
}

bool nameTaken(const QString &path)
{
    struct stat info {
    };
    // lstat does not follow the final link, so a dangling link still counts as taken.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool clearReadOnly(const QString &path)
{
    const auto info = statOf(path);
    if (!info)
        return false;
    // The mask 07777 keeps every permission bit, including setuid, setgid and sticky, and drops
    // the file-type bits before S_IWUSR is added.
    return ::chmod(QFile::encodeName(path).constData(), (info->st_mode & 07777) | S_IWUSR) == 0;
}

QString fileNameOf(const QString &path)
{
    // With no "/", lastIndexOf gives -1 and +1 makes it 0, so the whole path is returned; "a/b/"
    // gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/x" gives an empty folder too, since left(0) is empty, just as a path without "/".
    return slash < 0 ? QString() : path.left(slash);
}

} // namespace zuno::FileFacts
