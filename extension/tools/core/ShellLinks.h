#pragma once
// Shortcuts on a freedesktop desktop. A shortcut is a .desktop file named link name + ".desktop":
// a program starts itself (its Exec quoted by the Desktop Entry rules, so blanks, quotes and any
// characters are safe), a desktop entry starts what it starts, and a document or folder opens
// through xdg-open, the way the file manager opens it. A program group is a subfolder of the
// applications folder with a .directory file, and a menu merge file
// ($XDG_CONFIG_HOME/menus/applications-merged) makes desktop menus show it as a submenu.

#include <QString>
#include <QStringList>

namespace zuno
{

namespace ShellLinks
{

inline const QString LinkSuffix = QStringLiteral("へのｼｮｰﾄｶｯﾄ");
inline const QString FileSuffix = QStringLiteral(".desktop");

// One Exec argument, always quoted, with the Exec and string-value escapes applied ("%" doubled).
QString execArgument(const QString &argument);
// A value of a string key: backslash, tab, CR and LF escaped.
QString escapeValue(const QString &value);

// The category that puts a group's shortcuts into its submenu (ASCII whatever the group's name).
QString groupCategory(const QString &group);
// The menu merge file of a group.
QString groupMenuFile(const QString &group);

// The text of a shortcut called `linkName` to `target`; `category` (may be empty) files it in a group.
QString desktopEntryText(const QString &linkName, const QString &target, const QString &category);

// A group name that can be a folder: not empty, no "/", not "." or "..", no control characters.
bool isGroupName(const QString &group);

// Makes the group `group` inside the applications folder `programs` (ending in "/"): the folder,
// its .directory file and its menu merge file. False when any of them cannot be written.
bool fCreateShellFolder(const QString &programs, const QString &group);

// Writes the shortcut `linkName` + ".desktop" to `target` into `programs` + `folderName` (the
// applications folder itself when `folderName` is empty), replacing an older one of that name.
bool fCreateShellLink(const QString &programs, const QString &folderName, const QString &linkName,
                      const QString &target);

// Writes a shortcut straight into `folder` (ending in "/") without ever replacing an existing file
// of that name; false when one exists or the file cannot be written.
bool createLinkNoReplace(const QString &folder, const QString &linkName, const QString &target);

// The item's last path component, the name its shortcut is called after.
QString itemName(const QString &path);

} // namespace ShellLinks

} // namespace zuno
