#pragma once
// Shared by the launcher's tests: a temporary program folder and the text of zuno.prg and
// zunorun.ini files built line by line.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zuno::test
{

// Value lines as the launcher writes them: each value in double quotes, CR LF after each.
inline QByteArray valueLines(const QStringList &values)
{
    QByteArray bytes;
    for (const QString &value : values)
        bytes += '"' + value.toUtf8() + "\"\r\n";
    return bytes;
}

// The nine header lines of zuno.prg.
struct Header {
    QString top = QStringLiteral(" 1500");
    QString left = QStringLiteral(" 3000");
    QString count = QStringLiteral(" 0");
    QString spare = QStringLiteral("True");
    QString firstShown = QStringLiteral(" 1");
    QString columns = QStringLiteral(" 10");
    QString rows = QStringLiteral(" 2");
    QString shrinkDelay = QStringLiteral(" 20000");
    QString singleClick = QStringLiteral(" False");

    QStringList lines() const { return {top, left, count, spare, firstShown, columns, rows, shrinkDelay, singleClick}; }
};

inline QStringList entryLines(const QString &title, const QString &folder, const QString &file, int number)
{
    return {title, title.isEmpty() ? QString() : file, folder, file, QString::number(number)};
}

inline QByteArray defaultSettings()
{
    return valueLines({QStringLiteral("True"), QStringLiteral(" False"), QStringLiteral(" False"),
                       QStringLiteral(" False"), QStringLiteral(" False"), QStringLiteral(" False")});
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zuno::test
