#pragma once
// Starting launcher entries: a click starts the entry's program in its own folder, documents dropped
// on an entry start its program once per document. An entry's startup file is either a desktop entry
// (started from its Exec line) or an executable file (started directly). Every failure is reported
// with its message box here; the outcome tells the window whether a start happened, so that it can
// lock further starts for 2 seconds or, after a failure, leave the panel usable.

#include "launcher/core/LauncherModel.h"

#include <QString>
#include <QStringList>

namespace zuno
{

class Platform;

enum class StartOutcome {
    Blank,         // the entry has no folder: nothing to start, no message
    Started,       // the program was started (the window locks starts for 2 seconds)
    Locked,        // a start happened moments ago: nothing started, no message
    FolderMissing, // the entry's folder could not be made current: message shown
    StartFailed,   // the program could not be started: message shown
};

class EntryStarter
{
  public:
    // The program folder holds kinou.wav and zunoex and is made current again after each start.
    EntryStarter(Platform &platform, QString programFolder);

    // Starts one entry as a click does: the entry's folder becomes the current folder, the command
    // sound plays, the program starts in that folder; a file manager entry with StartExWithExplorer
    // also starts zunoex with its token. The program folder is current again afterwards, whatever
    // happened.
    StartOutcome startEntry(const RancherEntry &entry, bool launchLocked, const LauncherSettings &settings);

    // Opens documents with an entry's program, one process per document, in the order given. A
    // failed step shows " 実行できません．" and the work goes on. Returns the number of processes
    // started.
    int openDocuments(const RancherEntry &entry, const QStringList &documents);

    // Program and arguments that start `startPath` with the given documents; empty when the file
    // is a desktop entry that cannot be read or has no usable Exec line (or wants a terminal and the
    // desktop has none). A desktop entry is started by the Desktop Entry rules (field codes, also
    // inside an argument; Terminal=true in the desktop's terminal); one whose Exec line takes no file
    // gets the documents appended, as an executable does.
    static QStringList commandFor(const QString &startPath, const QStringList &documents = QStringList());
    // The folder a start runs in: a desktop entry's Path= when it has one, else the entry's folder.
    static QString folderFor(const QString &startPath, const QString &entryFolder);

    // True when the startup file is a file manager ("explorer.exe" of older entry lists included).
    static bool isFileManager(const QString &startFile);

    // What starts the extension program: program folder + "/zunoex" with this token.
    static QString extensionToken() { return QStringLiteral("@MzcyYpbzfi@"); }

    const QString &programFolder() const { return m_programFolder; }

  private:
    bool startCommand(const QStringList &command, const QString &folder);
    void backToProgramFolder();

    Platform &m_platform;
    QString m_programFolder;
};

} // namespace zuno
