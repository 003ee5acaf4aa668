#include "launcher/core/SplitPath.h"

#include "platform/Platform.h"

namespace zuno
{

SplitPathResult splitPathParts(const QString &path, const QString &folder)
{
    SplitPathResult result;
    result.folder = folder;
    // Search forward from just after each hit, counting the separators on the way.
    qsizetype last = -1;
    int count = 0;
    for (qsizetype hit = path.indexOf(QLatin1Char('/')); hit >= 0; hit = path.indexOf(QLatin1Char('/'), hit + 1)) {
        if (++count > SplitPathMaxSeparators) {
            result.tooDeep = true;
            result.hasSeparator = true;
            return result;
        }
        last = hit;
    }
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

bool SplitPath(const QString &path, QString &folder, QString &name, Platform &platform)
{
    const SplitPathResult parts = splitPathParts(path, folder);
    if (parts.tooDeep) {
        platform.messageBox(QStringLiteral("OVer"), MsgStyle::Ok);
        name.clear();
        return false;
    }
    folder = parts.folder;
    name = parts.name;
    return true;
}

} // namespace zuno
