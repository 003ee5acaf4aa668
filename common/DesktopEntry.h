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
    // The file the entry was loaded from (empty after parse()).
    const QString &path() const { return m_path; }
    // Name in the user's language (LC_ALL, LC_MESSAGES or LANG): Name[lang_COUNTRY@MODIFIER],
    // Name[lang_COUNTRY], Name[lang@MODIFIER], Name[lang], then Name.
    QString localizedName() const;
    // Path=: the folder the program runs in; empty when not given.
    QString workingFolder() const { return value(QStringLiteral("Path")); }
    // Terminal=true: the program runs in the desktop's terminal.
    bool runsInTerminal() const;
    // True when the Exec line takes files (%f, %F, %u or %U, alone or inside an argument).
    bool takesDocuments() const;

    // The Exec line as program + arguments, with the field codes filled in: %f/%u take the first
    // document (the entry is then started once per document by the caller), %F/%U all of them (the
    // first one inside a longer argument); an argument holding a file code is left out when there is
    // no document. %i gives "--icon" and the Icon value (nothing without an Icon), %c the translated
    // name, %k the desktop file's path, %% a "%"; deprecated codes give nothing. Empty when Exec is
    // missing or malformed.
    QStringList commandLine(const QStringList &documents = QStringList()) const;

    // Splits an Exec value into arguments following the quoting rules of desktop files.
    static std::optional<QStringList> splitExec(const QString &exec);
    // A command run in the desktop's terminal: $TERMINAL when it names a program, else
    // x-terminal-emulator, else xterm, each given "-e" and the command. Empty when there is none.
    static QStringList inTerminal(const QStringList &command);

  private:
    QString expandArgument(const QString &argument, const QStringList &documents, bool &dropArgument) const;

    QHash<QString, QString> m_values;
    QString m_path;
};

// True when a file name is a desktop entry (ends in ".desktop", any case).
bool isDesktopFileName(const QString &path);

} // namespace zuno
