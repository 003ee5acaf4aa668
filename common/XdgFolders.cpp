/*
 * Resolves an XDG base folder from its variable, falling back to a fixed path below $HOME.
 */
#include "common/XdgFolders.h"

#include <QDir>

namespace zuno
{

namespace
{

QString xdgHome(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // Relative values are ignored, as the XDG base folder rules say.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    const QString home = qEnvironmentVariable("HOME");
    // A missing or relative HOME gives empty text, which callers take as no home known.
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

} // namespace zuno
