#pragma once
// Splitting a dropped program's full path into its folder and its bare file name at the last "/".
// Paths of any depth split the same way: deep folders are common on Linux, and a limit would leave
// the registration dialog with an empty name and the previous drop's folder.

#include <QString>

namespace zuno
{

struct SplitPathResult {
    QString folder; // the text before the last "/" ("/" for a file in the root folder)
    QString name;   // the text after the last "/"
    bool hasSeparator = false;
};

SplitPathResult splitPathParts(const QString &path);

// The launcher's SplitPath: fills `folder` and `name` from `path`. A bare name (no "/") keeps
// `folder` as it is.
void SplitPath(const QString &path, QString &folder, QString &name);

} // namespace zuno
