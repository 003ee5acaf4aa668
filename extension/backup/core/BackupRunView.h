#pragma once
// What a backup or restore run shows and asks, and the program-wide answers it shares with the
// confirmation and progress windows. The backup window implements the view with its real windows;
// tests script it.

#include "platform/Platform.h"

#include <QString>

namespace zuno
{

// The six texts of the overwrite confirmation window.
struct OverwriteQuestion {
    QString sourceName, sourceDate, sourceSize;
    QString destName, destDate, destSize;
};

class BackupRunView
{
  public:
    virtual ~BackupRunView() = default;
    // The backup window minimises itself for the run and around its messages.
    virtual void minimiseWindow() = 0;
    virtual void restoreWindow() = 0;
    // A message box with the program's title.
    virtual MsgAnswer messageBox(const QString &text, MsgStyle style) = 0;
    // The progress window: shown without blocking, its caption and file name, unloaded.
    virtual void showProgress() = 0;
    virtual void setProgress(const QString &caption, const QString &fileName) = 0;
    virtual void unloadProgress() = 0;
    // Lets pending window events run (at the fixed points of the run).
    virtual void letEventsRun() = 0;
    // Called between files and blocks while copying: lets the windows repaint and the cancel button
    // be served now and then, cheaply enough not to slow the copy.
    virtual void keepResponsive() = 0;
    // Shows the confirmation window modally; its buttons leave their answer in the run's flags.
    virtual void confirmOverwrite(const OverwriteQuestion &question) = 0;
};

// The values a run shares with the windows (they live on the backup window, the confirmation
// window and the palette).
struct BackupRunFlags {
    bool &ConfirmOverwrite;
    qint16 &OverwriteAnswer; // 1 overwrite, 2 keep, -1 stop everything, 6 copy without asking
    bool &CopyCancelled;
    bool &AbortRequested;
};

namespace OverwriteAnswers
{
constexpr int Overwrite = 1;
constexpr int Keep = 2;
constexpr int StopAll = -1;
constexpr int CopyWithoutAsking = 6;
} // namespace OverwriteAnswers

} // namespace zuno
