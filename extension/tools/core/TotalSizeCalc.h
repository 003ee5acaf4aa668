#pragma once
// The total size of dropped files and folders: the sum of the file lengths and the number of disk
// clusters they take, folders searched through all their subfolders in level order.
//
// The walk looks at each entry itself: a symbolic link is counted as the link (its own length) and
// never followed, so links to folders cannot make loops; entries that cannot be read are skipped.
// Totals are 64-bit. The window side watches the walk through an observer (progress and cancel).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zuno
{

class TotalSizeObserver
{
  public:
    virtual ~TotalSizeObserver() = default;
    // The folder walk of one dropped folder begins / ends.
    virtual void walkStarted() {}
    virtual void walkFinished() {}
    // A folder below the starting folder was found while listing `parent`.
    virtual void folderFound(const QString &parent) { (void)parent; }
    // A file (or link, or other non-folder) of `folder` is being measured; `name` is its native name.
    virtual void fileReached(const QString &folder, const char *name)
    {
        (void)folder;
        (void)name;
    }
    // The program-wide cancel flag, and clearing it.
    virtual bool abortRequested() { return false; }
    virtual void clearAbortRequest() {}
};

// SubDirPaths / SubDirNames: element 0 is the starting folder, then every folder below it, all of
// one depth before the next. The tables hold 101 elements at first and grow by 10 when full.
struct SubDirTables {
    static constexpr int InitialCapacity = 101;
    static constexpr int Growth = 10;

    std::vector<QString> SubDirPaths;
    std::vector<QString> SubDirNames;
    int capacity() const { return static_cast<int>(SubDirPaths.size()); }
};

class TotalSizeCalc
{
  public:
    explicit TotalSizeCalc(TotalSizeObserver &observer) : m_observer(observer) {}

    // Bytes per cluster of the file system that holds `path` (or its nearest existing ancestor);
    // nothing when it cannot be read.
    static std::optional<qint64> clusterSizeOf(const QString &path);

    // The clusters a file of `length` bytes takes (0 for an empty file).
    static qint64 clustersOf(qint64 length, qint64 clusterSize);

    // Sums the dropped items with ClusterSize already set; stops when the cancel flag is seen
    // (clearing it) and returns the total so far. ClusterCount holds the clusters.
    qint64 CalcTotalSize(const QStringList &items);
    // The bytes of all files below `folder`; adds their clusters to ClusterCount.
    qint64 SumFolderFiles(const QString &folder);
    // Fills the tables for `folder`; returns the number of folders, the starting folder included.
    int GetSubDirPath(const QString &folder);

    qint64 ClusterSize = 0;
    qint64 ClusterCount = 0;
    QString BaseFolderName;
    SubDirTables tables;

  private:
    TotalSizeObserver &m_observer;
};

} // namespace zuno
