#pragma once
// Where a program keeps the files it writes (zuno.prg, zunorun.ini, ZunoEx.ini, BACKUPn.ZBD).
//
// A portable copy (a build folder, a folder the user unpacked) keeps them beside the programs. An
// installed copy, whose program folder the user cannot write, keeps them per user in
// $XDG_CONFIG_HOME/zuno/ (default ~/.config/zuno/), so that every user has their own. Both programs
// and every tool use this one rule.

#include <QString>

namespace zuno
{

// The data folder for a program folder; created when it is the per-user one. Returns the program
// folder when it is writable, otherwise the per-user folder (even when it could not be created: the
// first save then reports the failure as for any unwritable file).
QString dataFolderFor(const QString &programDir);

// The per-user folder alone: $XDG_CONFIG_HOME/zuno, or ~/.config/zuno when that is unset or relative.
QString userDataFolder();

} // namespace zuno
