#pragma once
// Copies one file to a new name, never replacing anything: the new name is created exclusively
// (O_EXCL), so an existing file, folder or link there makes the copy fail and stays untouched. The
// copy takes the content, the permission bits and the modification time. The source must be a
// regular file (a folder or a device fails). A copy that fails half way leaves no file behind.

#include <QString>

namespace zuno
{

// True when the copy was made. A relative `target` is taken from the process's current folder.
bool copyFileNoReplace(const QString &source, const QString &target);

} // namespace zuno
