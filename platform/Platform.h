#pragma once
// The desktop seen by the programs: every side effect that a person answers or notices goes through
// this interface, so that the windows can be driven by tests. QtPlatform is the real desktop;
// FakePlatform (tests) answers dialogs from a script and records what would have been seen or heard.

#include <QIcon>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QDialog;
class QDrag;
class QMenu;
class QPoint;

namespace zuno
{

// A message box's style: one button set combined with at most one icon, e.g.
// `MsgStyle::YesNo | MsgStyle::Question`. The values are the classic style codes (36 for that
// example); only the Qt implementation and tests that check a code turn them into numbers.
enum class MsgStyle : int {
    Ok = 0,
    OkCancel = 1,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

constexpr MsgStyle operator|(MsgStyle buttons, MsgStyle icon)
{
    return static_cast<MsgStyle>(static_cast<int>(buttons) | static_cast<int>(icon));
}
constexpr int styleCode(MsgStyle style)
{
    return static_cast<int>(style);
}
constexpr MsgStyle buttonsOf(MsgStyle style)
{
    return static_cast<MsgStyle>(static_cast<int>(style) & 7);
}
constexpr MsgStyle iconOf(MsgStyle style)
{
    return static_cast<MsgStyle>(static_cast<int>(style) & 0x70);
}

// The button a person chose; the values are the classic answer codes.
enum class MsgAnswer : int {
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7,
};
constexpr int answerCode(MsgAnswer answer)
{
    return static_cast<int>(answer);
}

class Platform
{
  public:
    virtual ~Platform() = default;

    // --- Dialogs a person answers -------------------------------------------------------------
    // A modal box: text lines joined by CR, its style, title (empty = the program's title).
    virtual MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title = QString()) = 0;
    // A one-line input box; nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = QString()) = 0;
    // The save dialog; an empty path when cancelled.
    virtual QString saveFileDialog(const QString &title, const QString &initialPath, const QString &filter) = 0;
    // Runs one of our own windows modally (the registration dialog, the password window, ...) and
    // returns its result (QDialog::Accepted or Rejected).
    virtual int execDialog(QDialog &dialog) = 0;
    // Pops a menu up at a global position and waits; the chosen action (already triggered) or nullptr.
    virtual QAction *popupMenu(QMenu &menu, const QPoint &globalPos) = 0;
    // Runs a drag that another program may take; the action the drop target chose.
    virtual Qt::DropAction runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred) = 0;

    // --- Sound ------------------------------------------------------------------------------
    // Plays a wave file asynchronously; a missing file or no sound device means silence.
    virtual void playSound(const QString &wavPath) = 0;
    // The desktop's short warning sound (a failed step that shows no message).
    virtual void beep() = 0;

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
