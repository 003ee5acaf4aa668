#pragma once
// Moving one entry of the launcher to another position, as a drag on the panel does: an exchange
// of the two entries, or an insertion before the target. A target beyond the end of the list first
// grows the list with blanks up to it.

#include "launcher/core/LauncherModel.h"

namespace zuno
{

enum class MoveKind { Exchange, Insert };

class EntryMover
{
  public:
    explicit EntryMover(LauncherModel &model) : m_model(model) {}

    // Moves entry `source` to position `target` (both 1-based). Only the title, the startup file
    // copy, the folder and the startup file travel; entry numbers stay with their positions.
    //  - Exchange: the two entries swap places (a blank target leaves a blank at the source).
    //  - Insert with source after target: entries target..source-1 shift one on, no gap remains.
    //  - Insert with source before target: entries from target on shift one on, the list grows by
    //    one and a blank stays where the entry was.
    // Returns false, changing nothing, when the source is not an entry or the target is below 1.
    bool move(int source, int target, MoveKind kind);

    // Makes sure entry `target` exists, appending blanks numbered by their positions.
    void appendBlanksUpTo(int target);

  private:
    void exchange(int source, int target);
    void insertFromAfter(int source, int target);
    void insertFromBefore(int source, int target);

    LauncherModel &m_model;
};

} // namespace zuno
