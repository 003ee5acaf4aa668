// The real desktop's processes, sounds and icons.
#include "platform/QtPlatform.h"

#include "common/DesktopEntry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zuno
{

void QtPlatform::playSound(const QString &wavPath)
{
    if (!QFileInfo::exists(wavPath))
        return;
    // The player lives in a module beside the program; without it (or without a sound device) the
    // programs are silent, never in error.
    using PlayFunction = void (*)(const char *);
    static PlayFunction play = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libzuno_sound.so"));
        return reinterpret_cast<PlayFunction>(module.resolve("zunoPlaySound"));
    }();
    if (play)
        play(wavPath.toUtf8().constData());
}

void QtPlatform::beep()
{
    QApplication::beep();
}

bool QtPlatform::startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    if (program.isEmpty())
        return false;
    if (!workingDirectory.isEmpty() && !QFileInfo(workingDirectory).isDir())
        return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool QtPlatform::openWithDesktop(const QString &pathOrUrl)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return QProcess::startDetached(opener, {pathOrUrl});
}

static QIcon iconByName(const QString &name)
{
    if (name.isEmpty())
        return QIcon();
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

// Icon names of the installed desktop entries, by the program their Exec line starts (its full
// path and its bare name). Read once: a desktop has hundreds of entries and a panel many programs.
static const QHash<QString, QString> &installedProgramIcons()
{
    static const QHash<QString, QString> icons = [] {
        QHash<QString, QString> byProgram;
        const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        for (const QString &dir : dirs) {
            QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const std::optional<DesktopEntry> entry = DesktopEntry::load(it.next());
                if (!entry || entry->icon().isEmpty())
                    continue;
                const QStringList command = entry->commandLine();
                if (command.isEmpty())
                    continue;
                // The first entry found wins, as the user's own entries come first.
                if (!byProgram.contains(command.first()))
                    byProgram.insert(command.first(), entry->icon());
                const QString bareName = QFileInfo(command.first()).fileName();
                if (!byProgram.contains(bareName))
                    byProgram.insert(bareName, entry->icon());
            }
        }
        return byProgram;
    }();
    return icons;
}

static QIcon iconOfInstalledEntryFor(const QString &executablePath)
{
    const QHash<QString, QString> &icons = installedProgramIcons();
    QString name = icons.value(executablePath);
    if (name.isEmpty())
        name = icons.value(QFileInfo(executablePath).fileName());
    return iconByName(name);
}

QIcon QtPlatform::fileIcon(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QIcon();
    if (isDesktopFileName(path)) {
        const std::optional<DesktopEntry> entry = DesktopEntry::load(path);
        return entry ? iconByName(entry->icon()) : QIcon();
    }
    if (info.isExecutable())
        return iconOfInstalledEntryFor(info.absoluteFilePath());
    return QIcon();
}

} // namespace zuno
