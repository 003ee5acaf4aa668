/*
 * Tests for the launcher's start token and rebuilds the command line from the arguments.
 */
#include "extension/palette/core/StartToken.h"

namespace zuno
{

bool hasStartToken(const QString &commandLine)
{
    // A line shorter than the token never matches.
    return commandLine.left(StartToken.size()).toUpper() == StartToken;
}

QString commandLineOf(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

} // namespace zuno
