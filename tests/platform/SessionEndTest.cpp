// SIGTERM, SIGHUP and the application quitting close the main window once, so that it saves.
#include "platform/SessionEnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace zuno
{
namespace
{

// A main window that counts its closes (each one is a save in the real programs).
class CountingWindow : public QWidget
{
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

// Runs the application's event loop until something quits it (or a safety limit passes).
bool runUntilQuit()
{
    bool timedOut = false;
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    return !timedOut;
}

class SessionEndSignal : public ::testing::TestWithParam<int>
{
};

TEST_P(SessionEndSignal, ClosesTheMainWindowOnceAndQuits)
{
    CountingWindow window;
    window.show();
    {
        const SessionEnd sessionEnd(window);
        QTimer::singleShot(0, [] { ::raise(GetParam()); });
        EXPECT_TRUE(runUntilQuit()) << "the signal did not end the event loop";
        EXPECT_EQ(window.closes, 1);
        EXPECT_FALSE(window.isVisible());
    }
    // Without a SessionEnd the signals have their default again.
    struct sigaction now {
    };
    ASSERT_EQ(sigaction(GetParam(), nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

TEST(SessionEnd, QuittingClosesTheMainWindowUnlessItWasClosedAlready)
{
    CountingWindow window;
    window.show();
    const SessionEnd sessionEnd(window);

    // The application quits with the window open (the session manager's end): one close.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    ASSERT_TRUE(runUntilQuit());
    EXPECT_EQ(window.closes, 1);

    // Shown again (as a reload does), closed by the user, then the application quits: no second save.
    window.show();
    QTimer::singleShot(0, [&] {
        window.close();
        QCoreApplication::quit();
    });
    ASSERT_TRUE(runUntilQuit());
    EXPECT_EQ(window.closes, 2);
}

TEST(SessionEnd, ASignalDuringAModalWindowStillClosesAndQuits)
{
    CountingWindow window;
    window.show();
    const SessionEnd sessionEnd(window);
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    bool modalLoopEnded = false;
    QTimer::singleShot(0, [&] {
        modal.show();
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QEventLoop inner; // as QDialog::exec runs one
        inner.exec();
        modalLoopEnded = true;
    });
    EXPECT_TRUE(runUntilQuit());
    EXPECT_TRUE(modalLoopEnded);
    EXPECT_EQ(window.closes, 1);
}

} // namespace
} // namespace zuno
