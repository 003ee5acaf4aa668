#pragma once
// Data files for desktop tests that start from a launcher that has run before, written as the
// launcher writes them (quoted values, CR LF).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuno::test
{

inline QByteArray valueLines(const QStringList &values)
{
    QByteArray text;
    for (const QString &value : values)
        text += '"' + value.toUtf8() + "\"\r\n";
    return text;
}

struct LauncherEntry {
    QString title;
    QString folder;
    QString file;
};

// zuno.prg: one page of 10 x 2 cells at the top left, no shrinking, starting by a single click.
inline QByteArray launcherRegistrationFile(const QList<LauncherEntry> &entries = {})
{
    QStringList values = {QStringLiteral(" 0"),   QStringLiteral(" 0"), QStringLiteral(" %1").arg(entries.size()),
                          QStringLiteral("True"), QStringLiteral(" 1"), QStringLiteral(" 10"),
                          QStringLiteral(" 2"),   QStringLiteral(" 0"), QStringLiteral("True")};
    int number = 0;
    for (const LauncherEntry &e : entries)
        values << e.title << e.file << e.folder << e.file << QString::number(++number);
    return valueLines(values);
}

// zunorun.ini: no sound, not on top, no programs started together.
inline QByteArray launcherSettingsFile()
{
    return valueLines(QStringList(6, QStringLiteral(" False")));
}

} // namespace zuno::test
