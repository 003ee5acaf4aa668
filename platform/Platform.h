#pragma once
// The desktop seen by the programs: every side effect that a person answers or notices goes through
// this interface, so that the windows can be driven by tests. QtPlatform is the real desktop;
// FakePlatform (tests) answers dialogs from a script and records what would have been seen or heard.

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuno
{

// Message box style codes (added together: buttons + icon) and answers.
namespace MsgStyle
{
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MsgStyle

namespace MsgAnswer
{
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgAnswer

class Platform
{
  public:
    virtual ~Platform() = default;

    // --- Dialogs a person answers -------------------------------------------------------------
    // A modal box: text lines joined by CR, style code, title (empty = the program's title).
    // Returns the answer code (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int messageBox(const QString &text, int style, const QString &title = QString()) = 0;
    // A one-line input box; nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = QString()) = 0;
    // The save dialog; an empty path when cancelled.
    virtual QString saveFileDialog(const QString &title, const QString &initialPath, const QString &filter) = 0;

    // --- Sound ------------------------------------------------------------------------------
    // Plays a wave file asynchronously; a missing file or no sound device means silence.
    virtual void playSound(const QString &wavPath) = 0;

    // --- Processes and the desktop ----------------------------------------------------------
    // Starts a program in its own process without waiting; false when it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingDirectory) = 0;
    // Hands a folder, document or URL to the desktop (xdg-open): a folder opens in the file manager.
    virtual bool openWithDesktop(const QString &pathOrUrl) = 0;

    // --- Icons ------------------------------------------------------------------------------
    // The icon the desktop shows for a program file; a null icon when it has none.
    virtual QIcon fileIcon(const QString &path) = 0;

    // --- Process-wide facts -----------------------------------------------------------------
    // True for the first instance of the named program of this user; false while another runs.
    virtual bool acquireSingleInstance(const QString &programName) = 0;
    virtual QSize screenSizePixels() = 0;
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
};

} // namespace zuno
