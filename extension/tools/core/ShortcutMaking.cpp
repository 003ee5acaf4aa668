#include "extension/tools/core/ShortcutMaking.h"

#include "extension/tools/core/ShellLinks.h"
#include "extension/tools/core/SpecialFolders.h"

namespace zuno::ShortcutMaking
{

Outcome CreateShortcuts(int code, const QString &group, const QStringList &items)
{
    Outcome outcome;
    QString target;
    if (code != ProgramsOrGroup)
        target = GetSpecialFolderPath(code);
    const QString programs = GetSpecialFolderPath(SpecialFolder::Programs);
    if ((code != ProgramsOrGroup && target.isEmpty()) || programs.isEmpty()) {
        outcome.folderMissing = true;
        return outcome;
    }
    for (const QString &item : items) {
        const QString name = ShellLinks::itemName(item);
        const QString linkName = name + ShellLinks::LinkSuffix;
        bool made = false;
        if (code == ProgramsOrGroup) {
            made = ShellLinks::fCreateShellLink(programs, QString(), linkName, item);
            made = ShellLinks::fCreateShellLink(programs, group, linkName, item);
        } else {
            // Written in place rather than staged in the applications folder and moved, so that an
            // applications shortcut of the same name is never taken away; an existing one at the
            // target still fails, as the move would.
            made = ShellLinks::createLinkNoReplace(target, linkName, item);
        }
        if (!made)
            outcome.failedNames.append(name);
    }
    return outcome;
}

} // namespace zuno::ShortcutMaking
