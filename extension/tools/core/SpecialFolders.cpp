#include "extension/tools/core/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>

namespace zuno
{

namespace
{

QString xdgHome(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // The base directory specification ignores relative values.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return QString();
    return QDir::cleanPath(home + QLatin1Char('/') + fallbackBelowHome);
}

} // namespace

QString xdgConfigHome()
{
    return xdgHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString xdgDataHome()
{
    return xdgHome("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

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
    default:
        return QString();
    }
    if (base.isEmpty())
        return QString();
    const QString folder = base + QLatin1Char('/') + below;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QString();
    return folder + QLatin1Char('/');
}

} // namespace zuno
