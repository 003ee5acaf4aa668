/*
 * Maps the two special-folder codes to XDG folders, creating the folder when it is missing.
 */
#include "extension/tools/core/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

namespace zuno
{

QString GetSpecialFolderPath(int code)
{
    QString base;
    QString below;
    switch (code) {
    case SpecialFolder::Programs:
        base = xdgDataHome();
        below = QStringLiteral("applications");
        break;
    case SpecialFolder::Startup:
        base = xdgConfigHome();
        below = QStringLiteral("autostart");
        break;
    // Any other code has no folder.
    default:
        return QString();
    }
    if (base.isEmpty())
        return QString();
    const QString folder = base + QLatin1Char('/') + below;
    // Fails when the folder cannot be made or when something other than a folder occupies that
    // path.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QString();
    return folder + QLatin1Char('/');
}

} // namespace zuno
