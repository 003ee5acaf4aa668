#pragma once
// The user's XDG base folders. A variable that is unset or not an absolute path counts as unset, and
// the default below $HOME applies.

#include <QString>

namespace zuno
{

// $XDG_CONFIG_HOME (or ~/.config), without a trailing "/"; empty when no home is known.
QString xdgConfigHome();
// $XDG_DATA_HOME (or ~/.local/share), without a trailing "/"; empty when no home is known.
QString xdgDataHome();

} // namespace zuno
