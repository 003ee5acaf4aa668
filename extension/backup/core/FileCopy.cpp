/*
 * Implements the backup's file-system steps with POSIX calls: stat and lstat for attributes, facts
 * and saved modes, opendir for folder lists, RegularFileCopy for file content, and copyLink for
 * links met inside a tree. A copy is meant to be preceded by clearAttributes and, when it fails,
 * followed by putBack, both keyed on the destination's own mode.
 */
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

CopyResult copyLink(const QByteArray &source, const QByteArray &destination)
{
    std::vector<char> target(4096);
    for (;;) {
        // readlink adds no terminator and silently cuts a target that fills the buffer, so a full
        // buffer means the target may be longer: 4096 bytes grow to 8192 and the link is read
        // again.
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
    // lstat gives the link's own times, not those of its target.
    if (::lstat(source.constData(), &linkStat) != 0)
        return CopyResult::Failed;
    // A link cannot be made with mkstemp: try fresh names until one is free.
    const QByteArray folder = RegularFileCopy::folderOf(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary link is made in the destination's own folder so that rename replaces the
        // destination in one step.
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
    // Anything that is not a folder, devices and pipes included, gets 32.
    int attrs = S_ISDIR(st.st_mode) ? FolderBit : 32;
    if (!(st.st_mode & S_IWUSR))
        attrs |= 1;
    // Read-only looks only at the owner's write bit; hidden looks at the last component, so
    // "/a/.b" is hidden and a path ending in "/" is not.
    if (path.mid(path.lastIndexOf('/') + 1).startsWith('.'))
        attrs |= 2;
    return attrs;
}

std::optional<Facts> facts(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    // Example: 1 s and 500000000 ns give 1500 ms.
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
    // 07777 keeps the permission bits together with setuid, setgid and sticky.
    saved.mode = st.st_mode & 07777;
    saved.isLink = S_ISLNK(st.st_mode);
    // chmod would follow a link and change its target, so links are left as they are.
    if (!saved.isLink && !(st.st_mode & S_IWUSR))
        ::chmod(native.constData(), (st.st_mode & 07777) | S_IWUSR);
    return saved;
}

bool putBack(const QByteArray &native, const SavedAttributes &saved)
{
    // No saved mode means there is nothing to put back.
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
    // Tree copies pass Refuse for source links; single files follow them.
    return RegularFileCopy::copy(from, to, RegularFileCopy::Landing::ReplaceThroughTemporary,
                                 links == Links::CopyAsLink ? RegularFileCopy::SourceLinks::Refuse
                                                            : RegularFileCopy::SourceLinks::Follow,
                                 keepGoing);
}

bool makeFolder(const QByteArray &path)
{
    // The mode is reduced by the process umask, as mkdir does.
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
        // Skips exactly "." and ".."; other names starting with "." are listed.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        bool folder = entry->d_type == DT_DIR;
        // Some file systems leave d_type unknown; fstatat without following links then decides, so
        // a link to a folder stays a non-folder here too.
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
