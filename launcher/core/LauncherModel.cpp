/*
 * Implements an entry's start path and numbered-field access, and the model's list operations on
 * 1-based positions. Fields 0 to 4 are Title, StartFileCopy, AppliFolder, StartFile and EntryNo. A
 * move copies only the first four, so each entry keeps its own number, and growTo numbers each new
 * blank by its position.
 */
#include "launcher/core/LauncherModel.h"

namespace zuno
{

QString RancherEntry::startPath() const
{
    // A folder that already ends in "/" gets no second one: "/opt/x/" and "a" give "/opt/x/a".
    if (AppliFolder.endsWith(QLatin1Char('/')))
        return AppliFolder + StartFile;
    return AppliFolder + QLatin1Char('/') + StartFile;
}

QString RancherEntry::field(int k) const
{
    switch (k) {
    case 0:
        return Title;
    case 1:
        return StartFileCopy;
    case 2:
        return AppliFolder;
    case 3:
        return StartFile;
    case 4:
        return EntryNo;
    // Any other field number reads as an empty string; setField ignores it in the same way.
    default:
        return QString();
    }
}

void RancherEntry::setField(int k, const QString &value)
{
    switch (k) {
    case 0:
        Title = value;
        break;
    case 1:
        StartFileCopy = value;
        break;
    case 2:
        AppliFolder = value;
        break;
    case 3:
        StartFile = value;
        break;
    case 4:
        EntryNo = value;
        break;
    default:
        break;
    }
}

void RancherEntry::takeContentFrom(const RancherEntry &other)
{
    Title = other.Title;
    StartFileCopy = other.StartFileCopy;
    AppliFolder = other.AppliFolder;
    StartFile = other.StartFile;
}

void RancherEntry::clearContent()
{
    // A default entry has empty content fields, so this empties fields 0 to 3 and leaves EntryNo
    // as it was.
    takeContentFrom(RancherEntry{});
}

void LauncherModel::resetToDefaults()
{
    *this = LauncherModel{};
}

void LauncherModel::growTo(int n)
{
    while (entryCount() < n) {
        RancherEntry blank;
        blank.EntryNo = QString::number(entryCount() + 1);
        m_entries.push_back(blank);
    }
}

void LauncherModel::shrinkTo(int n)
{
    if (n < 0)
        n = 0;
    if (n < entryCount())
        m_entries.resize(static_cast<size_t>(n));
}

void LauncherModel::insertEntry(int i, const RancherEntry &e)
{
    // i is 1-based: inserting at 1 puts e first, and at entryCount()+1 appends it.
    m_entries.insert(m_entries.begin() + (i - 1), e);
}

void LauncherModel::removeEntry(int i)
{
    m_entries.erase(m_entries.begin() + (i - 1));
}

} // namespace zuno
