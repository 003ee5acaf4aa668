/*
 * Edits the entry list in place through the shared LauncherModel. Each function checks the
 * position, resizes the list with growTo or removeEntry when needed, and moves contents with
 * takeContentFrom and clearContent.
 */
#include "launcher/core/EntryEditing.h"

namespace zuno
{

void EntryEditing::registerAt(int target, const QString &title, const QString &startFile, const QString &folder)
{
    if (target < 1)
        return;
    m_model.growTo(target);
    RancherEntry &entry = m_model.entry(target);
    entry.Title = title;
    entry.StartFileCopy = startFile;
    entry.AppliFolder = folder;
    entry.StartFile = startFile;
}

QString EntryEditing::folderWithoutTrailingSlash(const QString &folderText)
{
    if (folderText.size() > 1 && folderText.endsWith(QLatin1Char('/')))
        return folderText.chopped(1);
    return folderText;
}

bool EntryEditing::rename(int e, const QString &title, const QString &startFile, const QString &folderText)
{
    if (!m_model.hasEntry(e))
        return false;
    RancherEntry &entry = m_model.entry(e);
    entry.Title = title;
    entry.StartFileCopy = startFile;
    entry.StartFile = startFile;
    entry.AppliFolder = folderWithoutTrailingSlash(folderText);
    return true;
}

bool EntryEditing::insertBlank(int e)
{
    if (!m_model.hasEntry(e))
        return false;
    const int newLast = m_model.entryCount() + 1;
    m_model.growTo(newLast);
    // Walks down from the new last place so each entry is copied before its own place is
    // overwritten; with 5 entries and e = 2, places 6 to 3 take 5 to 2, then place 2 is emptied.
    for (int j = newLast; j > e; --j)
        m_model.entry(j).takeContentFrom(m_model.entry(j - 1));
    m_model.entry(e).clearContent();
    return true;
}

bool EntryEditing::deleteLeavingBlank(int e)
{
    if (!m_model.hasEntry(e))
        return false;
    m_model.entry(e).clearContent();
    return true;
}

bool EntryEditing::deleteClosingUp(int e)
{
    if (!m_model.hasEntry(e))
        return false;
    m_model.removeEntry(e);
    // Every remaining entry gets its position as its number, so the numbers run 1..count again
    // after the removal.
    for (int j = 1; j <= m_model.entryCount(); ++j)
        m_model.entry(j).EntryNo = QString::number(j);
    return true;
}

} // namespace zuno
