#pragma once
// Splitting a dropped program's full path into its folder and its bare file name at the last "/".

#include <QString>

namespace zuno
{

class Platform;

// The most separators a dropped path may hold; one more gives the "OVer" message.
constexpr int SplitPathMaxSeparators = 10;

struct SplitPathResult {
    QString folder;       // the text before the last "/" ("/" for a file in the root folder)
    QString name;         // the text after the last "/"
    bool tooDeep = false; // more than SplitPathMaxSeparators separators: name empty, folder untouched
    bool hasSeparator = false;
};

// The split alone, without any message. `folder` is the caller's current folder output, kept as it
// is when the path is too deep.
SplitPathResult splitPathParts(const QString &path, const QString &folder = QString());

// The launcher's SplitPath: fills `folder` and `name` from `path`. Past 10 separators it shows the
// "OVer" box (OK only, no icon), leaves `folder` unchanged and sets `name` empty. Returns false then.
bool SplitPath(const QString &path, QString &folder, QString &name, Platform &platform);

} // namespace zuno
