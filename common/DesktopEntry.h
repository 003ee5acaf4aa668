#pragma once
// A freedesktop .desktop file: what the launcher needs of one to start it and show its icon.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuno
{

class DesktopEntry
{
  public:
    // Reads the [Desktop Entry] group; nothing when the file cannot be read or has no such group.
    static std::optional<DesktopEntry> load(const QString &path);
    static DesktopEntry parse(const QString &text);

    QString value(const QString &key) const { return m_values.value(key); }
    QString name() const { return value(QStringLiteral("Name")); }
    QString exec() const { return value(QStringLiteral("Exec")); }
    QString icon() const { return value(QStringLiteral("Icon")); }

    // The Exec line as program + arguments, with the field codes filled in: %f/%u take the first
    // document (the entry is then started once per document by the caller), %F/%U all of them;
    // %i, %c, %k and the deprecated codes are dropped. Empty when Exec is missing or malformed.
    QStringList commandLine(const QStringList &documents = QStringList()) const;

    // Splits an Exec value into arguments following the quoting rules of desktop files.
    static std::optional<QStringList> splitExec(const QString &exec);

  private:
    QHash<QString, QString> m_values;
};

// True when a file name is a desktop entry (ends in ".desktop", any case).
bool isDesktopFileName(const QString &path);

} // namespace zuno
