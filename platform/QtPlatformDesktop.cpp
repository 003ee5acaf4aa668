// The real desktop's processes, sounds and icons.
#include "platform/QtPlatform.h"

#include "common/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QUrl>

namespace zuno {

void QtPlatform::playSound(const QString &wavPath)
{
    if (!QFileInfo::exists(wavPath))
        return;
    QSoundEffect *effect = m_sounds.value(wavPath);
    if (!effect) {
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(wavPath));
        m_sounds.insert(wavPath, effect);
    }
    effect->play();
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

// The Icon of the installed desktop entry whose Exec starts the given executable.
static QIcon iconOfInstalledEntryFor(const QString &executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : dirs) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const std::optional<DesktopEntry> entry = DesktopEntry::load(it.next());
            if (!entry)
                continue;
            const QStringList command = entry->commandLine();
            if (command.isEmpty())
                continue;
            const QString program = command.first();
            if (program == executablePath || QFileInfo(program).fileName() == fileName) {
                const QIcon icon = iconByName(entry->icon());
                if (!icon.isNull())
                    return icon;
            }
        }
    }
    return QIcon();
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
