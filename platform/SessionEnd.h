#pragma once
// The end of a session as a normal close of the program's main window, so that it saves.
//
// SIGTERM (the session or `kill` ending the program) and SIGHUP (its terminal going away) would end
// the process at once and lose every change since start. While a SessionEnd lives, each of them,
// the session manager's request to save, and the application quitting for any other reason close
// the main window (its close event writes the data files) and quit the application, leaving any
// modal window's event loop too. The signal handler only writes to a pipe; the close runs on the
// user-interface thread when the event loop reads it.
//
// Create it after start-up and before the main window shows: a signal during start-up ends the
// process as before, when there is nothing to save yet; once the window can be seen, a signal is
// read by the event loop as soon as it runs.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace zuno
{

class SessionEnd : public QObject
{
    Q_OBJECT
  public:
    explicit SessionEnd(QWidget &mainWindow);
    ~SessionEnd() override;

    // The signals turned into a close.
    static const int Signals[2];

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void signalArrived();
    void closeMainWindow(int signalNumber);

    QWidget &m_mainWindow;
    QSocketNotifier *m_notifier = nullptr;
    bool m_closed = false; // the main window has had its close (and not been shown again since)
};

} // namespace zuno
