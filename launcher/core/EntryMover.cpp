/*
 * Carries out panel drags on the shared LauncherModel: move checks the positions and grows the
 * list to the target, then picks one of three content moves built on takeContentFrom.
 */
#include "launcher/core/EntryMover.h"

#include <utility>

namespace zuno
{

void EntryMover::appendBlanksUpTo(int target)
{
    if (target > m_model.entryCount())
        m_model.growTo(target);
}

bool EntryMover::move(int source, int target, MoveKind kind)
{
    if (!m_model.hasEntry(source) || target < 1)
        return false;
    appendBlanksUpTo(target);
    if (kind == MoveKind::Exchange)
        exchange(source, target);
    else if (source >= target)
        insertFromAfter(source, target);
    else
        insertFromBefore(source, target);
    return true;
}

void EntryMover::exchange(int source, int target)
{
    RancherEntry kept;
    kept.takeContentFrom(m_model.entry(source));
    m_model.entry(source).takeContentFrom(m_model.entry(target));
    m_model.entry(target).takeContentFrom(kept);
}

void EntryMover::insertFromAfter(int source, int target)
{
    RancherEntry kept;
    kept.takeContentFrom(m_model.entry(source));
    // Example with source 5 and target 2: places 5 to 3 take 4 to 2 and place 2 gets the kept
    // entry; when source equals target, the entry is put back unchanged.
    for (int j = source; j > target; --j)
        m_model.entry(j).takeContentFrom(m_model.entry(j - 1));
    m_model.entry(target).takeContentFrom(kept);
}

void EntryMover::insertFromBefore(int source, int target)
{
    const int oldCount = m_model.entryCount();
    m_model.growTo(oldCount + 1);
    // Example with 5 entries, source 2 and target 4: place 6 takes 5, place 5 takes 4, place 4
    // takes 2, and place 2 is emptied; the shift never reaches the source.
    for (int j = oldCount + 1; j > target; --j)
        m_model.entry(j).takeContentFrom(m_model.entry(j - 1));
    m_model.entry(target).takeContentFrom(m_model.entry(source));
    m_model.entry(source).clearContent();
}

} // namespace zuno
