#include "launcher/core/SplitPath.h"

namespace zuno
{

SplitPathResult splitPathParts(const QString &path)
{
    SplitPathResult result;
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
    if (last < 0) {
        // Dropped paths are always full paths; a bare name has no folder part.
        result.name = path;
        return result;
    }
    result.hasSeparator = true;
    // The root folder keeps its "/" so that the entry still has a folder to start in.
    result.folder = last == 0 ? QStringLiteral("/") : path.left(last);
    result.name = path.mid(last + 1);
    return result;
}

void SplitPath(const QString &path, QString &folder, QString &name)
{
    const SplitPathResult parts = splitPathParts(path);
    if (parts.hasSeparator)
        folder = parts.folder;
    name = parts.name;
}

} // namespace zuno
