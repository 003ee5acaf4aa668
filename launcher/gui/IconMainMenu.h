#pragma once
// Fills the launcher's main popup menu (mnuIconMain, caption "IconMain") with its items and
// separators in their fixed order, each item running its command. Actions carry the item names
// (mnuZunoKinou, Dumy2, mnuZunoCall, blank3, mnuOption, mnuHelp, blank1, mnuVer, blank2, mnuEnd) as
// their object names. The exit command belongs to the window, so it is passed in.

#include <functional>

class QMenu;

namespace zuno
{

class LauncherMenus;

void fillIconMainMenu(QMenu &menu, LauncherMenus &commands, std::function<void()> mnuEnd_Click);

} // namespace zuno
