/*
 * Builds freedesktop shortcut and menu files as text and writes each one through a temporary file
 * in its destination folder. desktopEntryText chooses what a shortcut starts and passes its values
 * through escapeValue and execArgument. fCreateShellFolder writes a group's .directory file and
 * its menu merge file, which are tied together by the group's hex category. fCreateShellLink files
 * a shortcut under that category and needs the group folder to exist already. createLinkNoReplace
 * writes into any folder, with no category and without ever replacing a file.
 */
#include "extension/tools/core/ShellLinks.h"

#include "extension/tools/core/SpecialFolders.h"

#include "common/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuno::ShellLinks
{

namespace
{

// C0 controls (below 0x20, tab and newline included) and DEL count.
bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// Writes `content` to a fresh temporary file in `folder` and moves it to `name` there: replacing an
// older file, or (noReplace) failing when one exists. No partial file is ever left at `name`.
bool writeInto(const QString &folder, const QString &name, const QByteArray &content, bool noReplace)
{
    const QString finalPath = folder + name;
    QByteArray temporary;
    int fd = -1;
    // Up to 100 names .zuno-link-<pid>-<n>.tmp are tried. O_EXCL moves on to the next name when a
    // file already has one, and any error other than EEXIST gives up at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(folder + QStringLiteral(".zuno-link-%1-%2.tmp").arg(::getpid()).arg(attempt));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = true;
    const char *data = content.constData();
    qsizetype left = content.size();
    // After a short write the loop continues from where it stopped, and EINTR retries. A zero or
    // failed write ends the loop with ok false.
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        data += written;
        left -= written;
    }
    ok = ::fchmod(fd, 0644) == 0 && ok; // the umask must not make it unreadable to the menus
    ok = ::close(fd) == 0 && ok;
    const QByteArray target = QFile::encodeName(finalPath);
    // link fails when the final name is taken, so noReplace never touches an existing file. rename
    // replaces an old file in one step. The temporary name is unlinked in every case: after link
    // the content stays under the final name, after rename the name is already gone, and after a
    // failure the half-written file goes.
    if (ok)
        ok = noReplace ? ::link(temporary.constData(), target.constData()) == 0
                       : ::rename(temporary.constData(), target.constData()) == 0;
    ::unlink(temporary.constData());
    return ok;
}

// A regular file with execute permission for this process; a folder never counts.
bool isProgram(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

} // namespace

// Example: a"b% becomes "a\"b%%" by the Exec rules, then escapeValue doubles the backslash to
// "a\\"b%%". A reader undoes the string escape first and the Exec quoting second, which is why
// they are applied here in the reverse order.
QString execArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A literal % is doubled so it is not read as a field code such as %f.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return escapeValue(quoted);
}

// Only these four characters change; everything else, non-ASCII text included, passes through.
QString escapeValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// The group's UTF-8 bytes become lowercase hex, so any name gives an ASCII category and distinct
// names give distinct ones: group "A" gives X-Zuno-41.
QString groupCategory(const QString &group)
{
    return QStringLiteral("X-Zuno-") + QString::fromLatin1(group.toUtf8().toHex());
}

// The same hex forms the file name, one merge file per group, so the name holds no slash whatever
// the group is called.
QString groupMenuFile(const QString &group)
{
    return xdgConfigHome() + QStringLiteral("/menus/applications-merged/zuno-") +
           QString::fromLatin1(group.toUtf8().toHex()) + QStringLiteral(".menu");
}

// There are three cases. A loaded desktop entry with an Exec passes on its Exec, Icon, Path and
// Terminal. An executable file that is not a desktop file runs itself from its own folder.
// Anything else, a desktop file without Exec included, opens through xdg-open, with a folder icon
// for folders.
QString desktopEntryText(const QString &linkName, const QString &target, const QString &category)
{
    const QFileInfo info(target);
    QStringList lines{QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                      QStringLiteral("Name=") + escapeValue(linkName)};
    std::optional<DesktopEntry> entry;
    // Only a regular file that isDesktopFileName accepts is parsed; a failed load leaves entry
    // empty, and the later branches decide.
    if (isDesktopFileName(target) && info.isFile())
        entry = DesktopEntry::load(target);
    if (entry && !entry->exec().isEmpty()) {
        // A desktop entry: the shortcut starts what the entry starts.
        lines << QStringLiteral("Exec=") + escapeValue(entry->exec());
        if (!entry->icon().isEmpty())
            lines << QStringLiteral("Icon=") + escapeValue(entry->icon());
        const QString path = entry->value(QStringLiteral("Path"));
        if (!path.isEmpty())
            lines << QStringLiteral("Path=") + escapeValue(path);
        if (entry->value(QStringLiteral("Terminal")) == QLatin1String("true"))
            lines << QStringLiteral("Terminal=true");
    } else if (isProgram(info) && !isDesktopFileName(target)) {
        lines << QStringLiteral("Exec=") + execArgument(info.absoluteFilePath());
        lines << QStringLiteral("Path=") + escapeValue(info.absolutePath());
    } else {
        // Documents and folders open as the file manager would open them.
        lines << QStringLiteral("Exec=xdg-open ") + execArgument(info.absoluteFilePath());
        if (info.isDir())
            lines << QStringLiteral("Icon=folder");
    }
    lines << QStringLiteral("Terminal=false");
    // Categories is a semicolon-terminated list, hence the trailing semicolon.
    if (!category.isEmpty())
        lines << QStringLiteral("Categories=") + category + QLatin1Char(';');
    // Terminal appears once: drop the default when the entry asked for a terminal.
    if (lines.contains(QStringLiteral("Terminal=true")))
        lines.removeAll(QStringLiteral("Terminal=false"));
    // The lines are joined by LF, with a final LF after the last key.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A name passing these checks makes programs + group a direct child of the applications folder,
// since "." or ".." or a slash would point elsewhere.
bool isGroupName(const QString &group)
{
    return !group.isEmpty() && !group.contains(QLatin1Char('/')) && group != QLatin1String(".") &&
           group != QLatin1String("..") && !hasControlCharacter(group);
}

// Escapes &, <, > and double quotes so the group name and folder path can stand inside the menu
// XML.
static QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// `programs` must end in a slash because the folder is built by concatenation. The steps stop at
// the first failure (folder, then .directory file, then merge file), and anything already written
// stays.
bool fCreateShellFolder(const QString &programs, const QString &group)
{
    if (programs.isEmpty() || !isGroupName(group))
        return false;
    const QString folder = programs + group + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        return false;
    const QString directoryFile = group + QStringLiteral(".directory");
    const QString directory = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + escapeValue(group) +
                              QStringLiteral("\nIcon=folder\n");
    if (!writeInto(folder, directoryFile, directory.toUtf8(), false))
        return false;

    const QString menuPath = groupMenuFile(group);
    const QFileInfo menuInfo(menuPath);
    // Only an absolute merge folder is accepted; its missing parents are made.
    if (!menuInfo.path().startsWith(QLatin1Char('/')) || !QDir().mkpath(menuInfo.path()))
        return false;
    // DirectoryDir is the cleaned group folder (no trailing slash) that holds the .directory file.
    // Include takes every entry carrying the group's category, which fCreateShellLink writes into
    // the group's shortcuts.
    const QString menu = QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                                        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                                        "<Menu>\n"
                                        "  <Name>Applications</Name>\n"
                                        "  <Menu>\n"
                                        "    <Name>%1</Name>\n"
                                        "    <DirectoryDir>%2</DirectoryDir>\n"
                                        "    <Directory>%3</Directory>\n"
                                        "    <Include>\n"
                                        "      <Category>%4</Category>\n"
                                        "    </Include>\n"
                                        "  </Menu>\n"
                                        "</Menu>\n")
                             .arg(xmlEscaped(group), xmlEscaped(QDir::cleanPath(folder)), xmlEscaped(directoryFile),
                                  groupCategory(group));
    // Writing again replaces an older merge file of the same group.
    return writeInto(menuInfo.path() + QLatin1Char('/'), menuInfo.fileName(), menu.toUtf8(), false);
}

bool fCreateShellLink(const QString &programs, const QString &folderName, const QString &linkName,
                      const QString &target)
{
    // A slash or control character in the link name is refused because the name becomes the file
    // name.
    if (programs.isEmpty() || linkName.contains(QLatin1Char('/')) || hasControlCharacter(linkName))
        return false;
    if (!folderName.isEmpty() && !isGroupName(folderName))
        return false;
    // Without a group, the shortcut goes straight into the applications folder and gets no
    // category.
    const QString folder = folderName.isEmpty() ? programs : programs + folderName + QLatin1Char('/');
    // The group folder is not made here; it must already exist, as made by fCreateShellFolder, or
    // the call fails.
    if (!QFileInfo(folder).isDir())
        return false;
    const QString category = folderName.isEmpty() ? QString() : groupCategory(folderName);
    // noReplace is false, so an older shortcut of the same name is replaced.
    return writeInto(folder, linkName + FileSuffix, desktopEntryText(linkName, target, category).toUtf8(), false);
}

// No category is written, and a missing `folder` only shows up when the temporary file cannot be
// opened there.
bool createLinkNoReplace(const QString &folder, const QString &linkName, const QString &target)
{
    if (folder.isEmpty() || linkName.contains(QLatin1Char('/')) || hasControlCharacter(linkName))
        return false;
    return writeInto(folder, linkName + FileSuffix, desktopEntryText(linkName, target, QString()).toUtf8(), true);
}

QString itemName(const QString &path)
{
    QString name = path;
    // Trailing slashes are cut so a folder path yields its folder's name: /home/u/docs/ gives
    // docs, while / alone stays and gives an empty name.
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace zuno::ShellLinks
