#pragma once
// The commands of the launcher's main popup menu (mnuIconMain): starting the extension program
// (zunoex) and the desktop's file manager in the order the two link settings ask for, the options
// window, the help page and the version box. Every side effect goes through Platform; the launcher
// window supplies its idle timer and the modal options window through WindowHooks.
//
// Starts never stop a command half-way: when the first of two starts fails its message is shown and
// the second start is still tried. The launcher keeps running in every case.

#include <QPoint>
#include <QString>

#include <functional>

namespace zuno
{

class LauncherModel;
class Platform;

class LauncherMenus
{
  public:
    // The token the extension program insists on as the start of its command line.
    static const QString ExtensionToken;

    struct WindowHooks {
        // Disables the idle timer, sets its interval in milliseconds (0 = it stays silent) and
        // enables it again.
        std::function<void(int)> setIdleTimerInterval;
        // Shows the options window modally with its top-left corner at the given screen position
        // in twips; returns when the window has closed.
        std::function<void(QPoint)> showOptionsWindow;
    };

    // `programFolder` holds zunoex and zunorun.html (no trailing "/"); `windowsDir` is the folder
    // named in the message when the file manager cannot be opened (see desktopToolsFolder()).
    LauncherMenus(Platform &platform, LauncherModel &model, QString programFolder, QString windowsDir);

    void setWindowHooks(WindowHooks hooks) { m_hooks = std::move(hooks); }
    void setWindowsDir(const QString &windowsDir) { m_windowsDir = windowsDir; }
    // The folder is then asked for each time it is named (the window finds it anew at each start).
    void setWindowsDirSource(std::function<QString()> source) { m_windowsDirSource = std::move(source); }

    // "拡張機能": the file manager first when StartExplorerWithEx, then the extension program.
    void mnuZunoKinou_Click();
    // "エクスプローラ": the extension program first when StartExWithExplorer, then the file manager.
    void mnuZunoCall_Click();
    // "オプション設定": the idle timer stays silent while the options window is open and restarts
    // with the (possibly changed) ShrinkDelay afterwards.
    void mnuOption_Click();
    // "ヘルプ": zunorun.html from the program folder in the desktop's viewer.
    void mnuHelp_Click();
    // "バージョン情報": the version box.
    void mnuVer_Click();

    QString extensionProgramPath() const;
    QString helpFilePath() const;
    QString windowsDir() const { return m_windowsDirSource ? m_windowsDirSource() : m_windowsDir; }
    // Where the options window opens: 3510 twips left of and 1275 twips above the screen centre.
    QPoint optionsWindowPositionTwips() const;

    // The folder of the desktop's opener (xdg-open), named in the message when the file manager
    // cannot be opened; /usr/bin when none is installed.
    static QString desktopToolsFolder();

  private:
    bool startExtensionProgram();
    bool startFileManager();
    void reportMissingFileManager();

    Platform &m_platform;
    LauncherModel &m_model;
    QString m_programFolder;
    QString m_windowsDir;
    std::function<QString()> m_windowsDirSource;
    WindowHooks m_hooks;
};

} // namespace zuno
