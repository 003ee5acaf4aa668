#pragma once
// Making the shortcuts of the shortcut button's list in one special folder: Startup, or the
// applications folder itself and (with a group name) the group inside it.

#include <QString>
#include <QStringList>

namespace zuno
{

namespace ShortcutMaking
{

// The code for the applications folder or a group inside it.
constexpr int ProgramsOrGroup = -1;

struct Outcome {
    bool folderMissing = false; // a special folder could not be resolved: nothing was made
    QStringList failedNames;    // the items (by name) whose shortcut could not be made
};

// Startup (7): one shortcut per item straight into the autostart folder, never replacing one of the
// same name there. ProgramsOrGroup: one in the applications folder and one in `group` (the
// applications folder again when `group` is empty); success is that of the last one written.
Outcome CreateShortcuts(int code, const QString &group, const QStringList &items);

} // namespace ShortcutMaking

} // namespace zuno
