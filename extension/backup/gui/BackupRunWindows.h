#pragma once
// The windows of a backup or restore run: the backup window minimised around it, message boxes
// through the platform, the progress window Form4 and the overwrite confirmation CpMvMsgForm.
//
// The copying runs on the window thread. Besides the fixed points where a run lets pending events
// run, the windows are served every ResponsiveIntervalMs while files are copied, so that they
// repaint and Form4's cancel button works without slowing the copy.

#include "extension/backup/core/BackupRunView.h"

#include <QElapsedTimer>

#include <memory>

namespace zuno
{

class BackUpForm;
class ExpandForm;
class Form4;

class BackupRunWindows : public BackupRunView
{
  public:
    static constexpr int ResponsiveIntervalMs = 50;

    explicit BackupRunWindows(BackUpForm &form);
    ~BackupRunWindows() override;

    // The run's shared values: the window's ConfirmOverwrite, the confirmation window's answers and
    // the palette's AbortRequested.
    BackupRunFlags flags();

    void minimiseWindow() override;
    void restoreWindow() override;
    MsgAnswer messageBox(const QString &text, MsgStyle style) override;
    void showProgress() override;
    void setProgress(const QString &caption, const QString &fileName) override;
    void unloadProgress() override;
    void letEventsRun() override;
    void keepResponsive() override;
    void confirmOverwrite(const OverwriteQuestion &question) override;

    // The progress window while it is shown (tests look at it).
    Form4 *progress() const { return m_progress.get(); }

  private:
    BackUpForm &m_form;
    ExpandForm &m_palette;
    std::unique_ptr<Form4> m_progress;
    QElapsedTimer m_sinceEvents;
};

} // namespace zuno
