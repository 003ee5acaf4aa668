#pragma once
// The palette runs only when the launcher started it: its command line (the arguments joined by one
// blank) must begin with the start token, compared without regard to case.

#include <QString>
#include <QStringList>

namespace zuno
{

inline const QString StartToken = QStringLiteral("@MZCYYPBZFI@");

// True when the first 12 characters of the command line, upper-cased, are the token.
bool hasStartToken(const QString &commandLine);

// The command line as the palette sees it: the arguments after the program name, joined by a blank.
QString commandLineOf(const QStringList &arguments);

} // namespace zuno
