/*
 * Checks dropped paths and adds only folders to the warp list. It also removes the rows picked in
 * the removal window, mapping each window row to a position in the list.
 */
#include "extension/tools/core/WarpFolderList.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>

namespace zuno
{

QList<WarpFolderList::Step> WarpFolderList::registerDropped(QStringList &folders, const QStringList &dropped)
{
    QList<Step> steps;
    for (const QString &path : dropped) {
        struct stat facts;
        // An empty path counts as unreadable without calling stat. stat follows links, so a link
        // to a folder is registered as a folder.
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &facts) != 0) {
            steps.append({path, Outcome::Unreadable});
            // This is break, not continue: the unreadable item gets the last step, and the items
            // after it get none.
            break;
        }
        if (!S_ISDIR(facts.st_mode)) {
            steps.append({path, Outcome::NotAFolder});
            continue;
        }
        folders.append(path);
        steps.append({path, Outcome::Registered});
    }
    return steps;
}

int WarpFolderList::removeRows(QStringList &folders, const QList<int> &selectedRows)
{
    QList<int> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    // Duplicates collapse, so a row selected twice is removed once. For example, rows {3,1,3} with
    // three folders become {1,3}, removing index 2 and then index 0, and the method returns 2.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int removed = 0;
    // From the bottom up, so that the rows still to go keep their numbers.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        // Row 0 and rows past the end of the list are skipped and not counted.
        if (row < 1 || row > folders.size())
            continue;
        folders.removeAt(row - 1);
        ++removed;
    }
    return removed;
}

} // namespace zuno
