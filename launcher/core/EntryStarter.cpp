/*
 * Turns an entry's startup file into a command and starts it through Platform. startEntry and
 * openDocuments make the entry's folder current, build the command with commandFor and the run
 * folder with folderFor, and pass both to startCommand. Each path then makes the program folder
 * current again. Desktop entries are read with DesktopEntry; any other file is run as the program
 * itself.
 */
#include "launcher/core/EntryStarter.h"

#include "common/DesktopEntry.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace zuno
{

namespace
{

// Carriage return that joins the two lines of each message text below.
const QChar CR(13);

QString folderMissingText()
{
    return QStringLiteral("このファイルは存在しません") + CR +
           QStringLiteral("ディスクから削除されたか，移動しています！？");
}

QString startFailedText()
{
    return QStringLiteral("アプリケーションを実行できません") + CR +
           QStringLiteral("ファイル管理プログラムから実行してみて下さい");
}

} // namespace

EntryStarter::EntryStarter(Platform &platform, QString programFolder)
    : m_platform(platform), m_programFolder(std::move(programFolder))
{
}

QStringList EntryStarter::commandFor(const QString &startPath, const QStringList &documents)
{
    // An executable is the program itself: the command is its path followed by each document as
    // its own argument.
    if (!isDesktopFileName(startPath))
        return QStringList{startPath} + documents;
    const std::optional<DesktopEntry> desktop = DesktopEntry::load(startPath);
    if (!desktop)
        return {};
    // An Exec line without a file field code ignores documents; pass them as an executable gets them.
    const bool appendDocuments = !desktop->takesDocuments();
    QStringList program = desktop->commandLine(appendDocuments ? QStringList() : documents);
    if (program.isEmpty())
        return {};
    if (appendDocuments)
        program += documents;
    return desktop->runsInTerminal() ? DesktopEntry::inTerminal(program) : program;
}

QString EntryStarter::folderFor(const QString &startPath, const QString &entryFolder)
{
    if (!isDesktopFileName(startPath))
        return entryFolder;
    const std::optional<DesktopEntry> desktop = DesktopEntry::load(startPath);
    // Loads the desktop file again; one that cannot be read, or has no working folder, falls back
    // to the entry's folder.
    return desktop && !desktop->workingFolder().isEmpty() ? desktop->workingFolder() : entryFolder;
}

bool EntryStarter::isFileManager(const QString &startFile)
{
    static const QStringList names = {
        QStringLiteral("explorer.exe"), QStringLiteral("nautilus"), QStringLiteral("dolphin"),
        QStringLiteral("thunar"),       QStringLiteral("pcmanfm"),  QStringLiteral("pcmanfm-qt"),
        QStringLiteral("nemo"),         QStringLiteral("caja"),     QStringLiteral("konqueror"),
        QStringLiteral("spacefm"),      QStringLiteral("krusader"), QStringLiteral("doublecmd"),
    };
    QString name = startFile.toLower();
    // The name is compared in lower case; "org.gnome.Nautilus.desktop" loses ".desktop" and keeps
    // its last dot-separated part, "nautilus", which is in the list.
    if (isDesktopFileName(name)) {
        name.chop(int(qstrlen(".desktop")));
        // Desktop files are often named in reverse-domain style: org.gnome.Nautilus.desktop.
        name = name.section(QLatin1Char('.'), -1);
    }
    return names.contains(name);
}

bool EntryStarter::startCommand(const QStringList &command, const QString &folder)
{
    // An empty command is what commandFor returns for an unusable desktop entry, so it becomes a
    // start failure here.
    if (command.isEmpty())
        return false;
    return m_platform.startProgram(command.first(), command.mid(1), folder);
}

void EntryStarter::backToProgramFolder()
{
    QDir::setCurrent(m_programFolder);
}

StartOutcome EntryStarter::startEntry(const RancherEntry &entry, bool launchLocked, const LauncherSettings &settings)
{
    if (entry.AppliFolder.isEmpty())
        return StartOutcome::Blank;
    // The folder is checked before the lock, so a missing folder is reported even while starts are
    // locked.
    if (!QDir::setCurrent(entry.AppliFolder)) {
        m_platform.messageBox(folderMissingText(), MsgStyle::Critical);
        backToProgramFolder();
        return StartOutcome::FolderMissing;
    }
    if (launchLocked) {
        backToProgramFolder();
        return StartOutcome::Locked;
    }
    if (settings.SoundOn)
        m_platform.playSound(m_programFolder + QStringLiteral("/kinou.wav"));
    // When the sound is on, it has already played by the time a start fails here.
    if (!startCommand(commandFor(entry.startPath()), folderFor(entry.startPath(), entry.AppliFolder))) {
        m_platform.messageBox(startFailedText(), MsgStyle::Critical);
        backToProgramFolder();
        return StartOutcome::StartFailed;
    }
    if (isFileManager(entry.StartFile) && settings.StartExWithExplorer) {
        // The entry itself is running; a missing extension program only gets its own message.
        if (!m_platform.startProgram(m_programFolder + QStringLiteral("/zunoex"), {extensionToken()},
                                     entry.AppliFolder))
            m_platform.messageBox(QStringLiteral("拡張機能が起動できません"), MsgStyle::Critical);
    }
    backToProgramFolder();
    return StartOutcome::Started;
}

int EntryStarter::openDocuments(const RancherEntry &entry, const QStringList &documents)
{
    const QString failedText = QStringLiteral(" 実行できません．");
    // A folder that cannot be entered is reported, but the documents are still started; folderFor
    // still gives their run folder.
    if (!QDir::setCurrent(entry.AppliFolder))
        m_platform.messageBox(failedText, MsgStyle::Critical);
    // Each document gets its own command, so one failure shows a message and the rest still start;
    // started counts only the successes.
    int started = 0;
    const QString startPath = entry.startPath();
    for (const QString &document : documents) {
        // Linux has no short names: the path itself is passed, as one argument.
        if (startCommand(commandFor(startPath, {document}), folderFor(startPath, entry.AppliFolder)))
            ++started;
        else
            m_platform.messageBox(failedText, MsgStyle::Critical);
    }
    if (!QDir::setCurrent(m_programFolder))
        m_platform.messageBox(failedText, MsgStyle::Critical);
    return started;
}

} // namespace zuno
