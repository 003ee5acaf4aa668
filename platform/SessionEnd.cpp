#include "platform/SessionEnd.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zuno
{

const int SessionEnd::Signals[2] = {SIGTERM, SIGHUP};

namespace
{

int g_pipe[2] = {-1, -1}; // [0] read by the event loop, [1] written by the handler

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : SessionEnd::Signals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

SessionEnd::SessionEnd(QWidget &mainWindow) : m_mainWindow(mainWindow)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the signals keep their default: the process ends as it would have
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::signalArrived);
    setHandler(onSignal);

    m_mainWindow.installEventFilter(this);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { closeMainWindow(0); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_closed)
                closeMainWindow(0);
        });
    }
}

SessionEnd::~SessionEnd()
{
    if (m_notifier)
        setHandler(SIG_DFL);
}

void SessionEnd::signalArrived()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        closeMainWindow(byte);
}

void SessionEnd::closeMainWindow(int signalNumber)
{
    if (!m_closed)
        m_mainWindow.close();
    m_closed = true;
    if (signalNumber != 0)
        QCoreApplication::quit();
}

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    // A close the user made, or the window's own reload (close, then show again), is tracked so
    // that quitting afterwards does not save a second time.
    if (watched == &m_mainWindow) {
        if (event->type() == QEvent::Close)
            m_closed = true;
        else if (event->type() == QEvent::Show)
            m_closed = false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuno
