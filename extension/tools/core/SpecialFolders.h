#pragma once
// The desktop's special folders for shortcuts: Programs is the user's applications folder
// ($XDG_DATA_HOME/applications), Startup the autostart folder ($XDG_CONFIG_HOME/autostart); the XDG
// defaults ~/.local/share and ~/.config apply when the variables are unset or not absolute.

#include "common/XdgFolders.h"

#include <QString>

namespace zuno
{

namespace SpecialFolder
{
constexpr int Programs = 2; // CSIDL_PROGRAMS
constexpr int Startup = 7;  // CSIDL_STARTUP
} // namespace SpecialFolder

// The folder of `code` followed by "/", made when missing; empty when it cannot be resolved or made.
QString GetSpecialFolderPath(int code);

} // namespace zuno
