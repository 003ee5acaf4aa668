/*
 * Adds up the byte sizes of dropped items and counts the file-system clusters they fill.
 * CalcTotalSize takes each item in turn: a file adds its own size, while a folder is first walked
 * breadth-first by GetSubDirPath into the path and name tables, after which SumFolderFiles lists
 * each table entry for its files. ClusterCount, BaseFolderName and the tables are member state
 * rewritten by each run. The observer is told of progress and polled for an abort between files.
 * clustersOf counts nothing while ClusterSize is zero or negative.
 */
#include "extension/tools/core/TotalSizeCalc.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zuno
{

namespace
{

// Compares the name bytes directly, so only "." and ".." are skipped, while ".hidden" and "..x"
// are kept.
bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// One folder's listing, closed when it goes out of scope; empty when the folder cannot be read.
class FolderListing
{
  public:
    // O_NOFOLLOW makes a link at the folder's own path fail to open, and O_DIRECTORY refuses
    // anything that is not a folder; either way the listing stays empty.
    explicit FolderListing(const QString &folder)
    {
        const QByteArray native = QFile::encodeName(folder);
        const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        // On success the DIR owns the descriptor and closedir releases it; on failure the
        // descriptor is closed here.
        m_dir = ::fdopendir(fd);
        if (!m_dir)
            ::close(fd);
    }
    ~FolderListing()
    {
        if (m_dir)
            ::closedir(m_dir);
    }
    FolderListing(const FolderListing &) = delete;
    FolderListing &operator=(const FolderListing &) = delete;

    // The next entry other than "." and ".."; nullptr at the end.
    const dirent *next()
    {
        if (!m_dir)
            return nullptr;
        while (const dirent *entry = ::readdir(m_dir)) {
            if (!isDotOrDotDot(entry->d_name))
                return entry;
        }
        return nullptr;
    }
    // The entry's own facts (a link is not followed); false when they cannot be read.
    bool stat(const char *name, struct stat &facts) const
    {
        // Looks the name up relative to the open folder's descriptor. It is only reached for an
        // entry that next has returned, so the listing is open.
        return ::fstatat(::dirfd(m_dir), name, &facts, AT_SYMLINK_NOFOLLOW) == 0;
    }
    // True for a folder (not a link to one), asking the file system only when the listing does not say.
    bool isFolder(const dirent *entry) const
    {
        // A link has type DT_LNK, so a link to a folder is not taken as a folder and is never
        // walked into.
        if (entry->d_type != DT_UNKNOWN)
            return entry->d_type == DT_DIR;
        struct stat facts;
        return stat(entry->d_name, facts) && S_ISDIR(facts.st_mode);
    }

  private:
    DIR *m_dir = nullptr;
};

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// Walks up from `path` until statvfs succeeds, so a path not yet made gets the cluster size of its
// nearest existing ancestor. For example, /media/f/new/a.bin falls back to /media/f when neither
// new nor a.bin exists. Any error other than a missing component gives no answer.
std::optional<qint64> TotalSizeCalc::clusterSizeOf(const QString &path)
{
    QString probe = path;
    while (!probe.isEmpty()) {
        struct statvfs facts;
        if (::statvfs(QFile::encodeName(probe).constData(), &facts) == 0) {
            // The fragment size is the allocation unit; f_bsize is used when the file system
            // reports it as 0.
            const qint64 size =
                facts.f_frsize ? static_cast<qint64>(facts.f_frsize) : static_cast<qint64>(facts.f_bsize);
            if (size <= 0)
                return std::nullopt;
            return size;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return std::nullopt;
        const QString parent = QFileInfo(probe).path();
        // "/" has "/" as its parent and a bare relative name ends at ".", which is its own parent,
        // so the loop stops there.
        if (parent == probe)
            break;
        probe = parent;
    }
    return std::nullopt;
}

// Rounds up: 5000 bytes on 4096-byte clusters take 2, exactly 4096 bytes take 1, and an empty file
// takes none.
qint64 TotalSizeCalc::clustersOf(qint64 length, qint64 clusterSize)
{
    if (length <= 0 || clusterSize <= 0)
        return 0;
    return (length + clusterSize - 1) / clusterSize;
}

qint64 TotalSizeCalc::CalcTotalSize(const QStringList &items)
{
    qint64 total = 0;
    ClusterCount = 0;
    for (const QString &item : items) {
        // An abort is consumed here and ends the run with the sum so far. An abort raised inside
        // SumFolderFiles is also seen here, at the next item.
        if (m_observer.abortRequested()) {
            m_observer.clearAbortRequest();
            break;
        }
        struct stat facts;
        // lstat does not follow links, so a link adds its own size, and a link to a folder is
        // counted like a file.
        if (::lstat(QFile::encodeName(item).constData(), &facts) != 0)
            continue; // vanished or unreadable: nothing to count
        if (!S_ISDIR(facts.st_mode)) {
            total += facts.st_size;
            ClusterCount += clustersOf(facts.st_size, ClusterSize);
            continue;
        }
        QString folder = item;
        // Trailing slashes are cut so the last component is the folder's name: /data/pics/ gives
        // pics, the root of every relative name in the tables.
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        BaseFolderName = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
        total += SumFolderFiles(folder);
    }
    // Clearing at the end stops an abort raised after the last check from ending the next run.
    m_observer.clearAbortRequest();
    return total;
}

qint64 TotalSizeCalc::SumFolderFiles(const QString &folder)
{
    qint64 result = 0;
    // The tables are filled first; each listed folder then adds only its non-folder entries.
    const int count = GetSubDirPath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = tables.SubDirPaths[static_cast<size_t>(i)];
        FolderListing listing(path);
        while (const dirent *entry = listing.next()) {
            // Entries the listing marks as folders are skipped without a stat; for DT_UNKNOWN the
            // stat below decides.
            if (entry->d_type == DT_DIR)
                continue;
            struct stat facts;
            // Entries that cannot be read are skipped; links and other non-folders add their own
            // st_size.
            if (!listing.stat(entry->d_name, facts) || S_ISDIR(facts.st_mode))
                continue;
            m_observer.fileReached(path, entry->d_name);
            result += facts.st_size;
            ClusterCount += clustersOf(facts.st_size, ClusterSize);
            // The abort is left raised so CalcTotalSize stops at its next item.
            if (m_observer.abortRequested())
                return result;
        }
        if (m_observer.abortRequested())
            break;
    }
    return result;
}

// The tables work as a queue. Slot 0 holds the folder itself, each subfolder found is appended at
// ++last, and current follows until it catches up. Example: a root with subfolders a and b fills
// slots 1 and 2 while the root is listed; a and b are listed next, and 3 is returned.
int TotalSizeCalc::GetSubDirPath(const QString &folder)
{
    // Each walk starts with fresh tables of InitialCapacity empty slots, dropping the previous
    // walk's entries.
    tables.SubDirPaths.assign(SubDirTables::InitialCapacity, QString());
    tables.SubDirNames.assign(SubDirTables::InitialCapacity, QString());
    tables.SubDirNames[0] = BaseFolderName;
    tables.SubDirPaths[0] = folder;
    size_t last = 0;
    size_t current = 0;
    m_observer.walkStarted();
    for (;;) {
        // Copies: growing the tables moves their elements.
        const QString parent = tables.SubDirPaths[current];
        const QString parentName = tables.SubDirNames[current];
        FolderListing listing(parent);
        while (const dirent *entry = listing.next()) {
            if (!listing.isFolder(entry))
                continue;
            ++last;
            // Both tables grow together by Growth whenever the next slot is past the end, so slot
            // `last` exists in each.
            if (last >= tables.SubDirPaths.size()) {
                tables.SubDirPaths.resize(tables.SubDirPaths.size() + SubDirTables::Growth);
                tables.SubDirNames.resize(tables.SubDirNames.size() + SubDirTables::Growth);
            }
            m_observer.folderFound(parent);
            const QString name = QFile::decodeName(entry->d_name);
            tables.SubDirPaths[last] = joined(parent, name);
            // Names are relative to the dropped folder: base pics with subfolder 2024 inside a
            // gives pics/a/2024.
            tables.SubDirNames[last] = parentName + QLatin1Char('/') + name;
        }
        // A folder that cannot be read adds nothing, but the walk still goes on to the next queued
        // one.
        if (current == last)
            break;
        ++current;
    }
    m_observer.walkFinished();
    return static_cast<int>(last + 1);
}

} // namespace zuno
