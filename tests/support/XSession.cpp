/*
 * Runs a private X display for end-to-end tests and drives it from outside. The constructor forks
 * Xvfb, reads its chosen display number through a -displayfd pipe, and polls with xdotool until a
 * client can connect. It can then start openbox with its own configuration in a temporary home and
 * wait for the window manager's root-window check property. Every query and input afterwards is a
 * short-lived xdotool, xprop or import process started by run() with DISPLAY set. An empty
 * m_display marks a failed start, with the reason in m_error, and the destructor stops the window
 * manager before the server.
 */
#include "XSession.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

namespace zuno::test
{

namespace
{

// The pause between tries in every polling loop below.
constexpr int PollMs = 50;

// Sends SIGTERM and then checks up to 40 times, 25 ms apart (about one second), reaping with
// WNOHANG. After that it sends SIGKILL and does a blocking wait. Setting pid to -1 makes a second
// call do nothing. The pid <= 0 guard skips children never started, and it also keeps kill() away
// from 0 and -1, which signal whole process groups.
void stopChild(pid_t &pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        QThread::msleep(25);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

// Runs a program with DISPLAY set; its standard output, or an empty text when it failed or hung.
// ZUNO_E2E_TRACE=1 prints every call with its time and result.
QString run(const QString &display, const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    // The environment variable is read once per test process.
    static const bool trace = qEnvironmentVariableIntValue("ZUNO_E2E_TRACE") != 0;
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    // Standard error is discarded, so the returned text is standard output only.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // A program still running after 10 s is killed; the caller then gets an empty text and exit
    // code -1.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        if (trace)
            std::cerr << "hung: " << program.toStdString() << ' ' << arguments.join(QLatin1Char(' ')).toStdString()
                      << std::endl;
        if (exitCode)
            *exitCode = -1;
        return QString();
    }
    // A crash reports -1, so callers testing for 0 never take a crashed run as success.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (trace) {
        std::cerr << clock.elapsed() << " ms: " << program.toStdString() << ' '
                  << arguments.join(QLatin1Char(' ')).toStdString() << " -> " << process.exitCode() << ' '
                  << output.left(200).toStdString() << std::endl;
    }
    return output;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// Each non-empty field narrows the match, and empty fields or an unset dialog accept any window.
// The name must match exactly and the prefix with startsWith; both can apply at once. The class is
// compared without regard to case.
bool WindowQuery::matches(const XWindow &window) const
{
    if (!name.isEmpty() && window.name != name)
        return false;
    if (!namePrefix.isEmpty() && !window.name.startsWith(namePrefix))
        return false;
    if (!className.isEmpty() && window.className.compare(className, Qt::CaseInsensitive) != 0)
        return false;
    return !dialog || *dialog == window.dialog;
}

// For a query with name "Save" and dialog set to true, this gives: a window titled "Save", a
// dialog.
QString WindowQuery::describe() const
{
    QStringList parts;
    if (!name.isEmpty())
        parts << QStringLiteral("titled \"%1\"").arg(name);
    if (!namePrefix.isEmpty())
        parts << QStringLiteral("titled \"%1...\"").arg(namePrefix);
    if (!className.isEmpty())
        parts << QStringLiteral("of class %1").arg(className);
    if (dialog)
        parts << (*dialog ? QStringLiteral("a dialog") : QStringLiteral("not a dialog"));
    return QStringLiteral("a window ") + parts.join(QLatin1String(", "));
}

bool XSession::xvfbAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

// Returns the first missing program in list order, or an empty string when all are found on PATH.
QString XSession::firstMissing(const QStringList &programs)
{
    for (const QString &program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return QString();
}

// When the server fails, the constructor returns with m_display empty. When openbox fails, the
// server is stopped and the display cleared, so callers see a single failed state, with m_error
// set by the helper that failed.
XSession::XSession(WindowManager manager)
{
    if (!startServer())
        return;
    if (manager == WindowManager::Openbox && !startWindowManager()) {
        stopChild(m_server);
        m_display.clear();
    }
}

// The window manager is stopped first, then the server it is connected to.
XSession::~XSession()
{
    stopChild(m_windowManager);
    stopChild(m_server);
}

bool XSession::startServer()
{
    // Xvfb's -displayfd makes it pick a free display and write the number to the given descriptor.
    // The write end is passed to it by number across exec.
    int numberPipe[2];
    if (::pipe(numberPipe) != 0) {
        m_error = QStringLiteral("no pipe for Xvfb's display number");
        return false;
    }
    // In the child, output goes to /dev/null and the process execs Xvfb; if exec fails, _exit(127)
    // closes the write end, so the parent reads end-of-file with no text.
    m_server = ::fork();
    if (m_server == 0) {
        ::close(numberPipe[0]);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(numberPipe[1]);
        // -noreset: by default the server resets when its last client leaves, and a client connecting
        // during that reset is refused.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(numberPipe[1]);
    // Xvfb writes the number and the line end separately and then closes its end; closing ours
    // before that would kill it with a broken pipe.
    std::string text;
    char buffer[32];
    // Reads until end of file (0), retrying on EINTR and stopping on other errors, so a number and
    // line end written separately are both collected.
    for (ssize_t n; (n = ::read(numberPipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(numberPipe[0]);
    // Empty text means Xvfb exited, or never ran, before writing a number.
    if (text.empty()) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    // The number can come before the server takes connections: wait until a client gets in.
    const QString display = QLatin1Char(':') + number(std::atoi(text.c_str()));
    // For text "5\n", atoi stops at the line end and display becomes ":5". A single xdotool
    // getmouselocation exit code of 0 within 10 s proves that a client connected.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        int code = -1;
        run(display, QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}, &code);
        if (code == 0) {
            m_display = display;
            return true;
        }
        QThread::msleep(PollMs);
    }
    m_error = QStringLiteral("Xvfb takes no connections on ") + display;
    return false;
}

bool XSession::startWindowManager()
{
    // Our own small configuration, so that neither the machine's nor the user's settings matter: new
    // windows take the focus, a click focuses and raises, Alt+F4 closes as on most desktops, and
    // minimising and restoring happen at once (no animation that a click could fall into).
    const QString config = m_home.filePath(QStringLiteral("rc.xml"));
    {
        // The file lives in this block, so it is flushed and closed before openbox is forked to
        // read it.
        QFile file(config);
        if (!m_home.isValid() || !file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("no folder for the window manager's configuration");
            return false;
        }
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <desktops><number>1</number></desktops>
  <theme><animateIconify>no</animateIconify></theme>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind><keybind key="W-Up"><action name="Maximize"/></keybind></keyboard>
  <mouse>
    <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Titlebar"><mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind></context>
  </mouse>
</openbox_config>
)");
    }
    // Every string the child needs is built before fork, so the child only calls open, dup2,
    // setenv and exec.
    const std::string display = m_display.toStdString();
    const std::string home = m_home.path().toStdString();
    const std::string configFile = config.toStdString();
    const QString log = m_home.filePath(QStringLiteral("openbox.log"));
    const std::string logFile = log.toStdString();
    m_windowManager = ::fork();
    // HOME points at the temporary folder and the XDG variables are cleared, so openbox reads no
    // user files. Its output goes to a log that is quoted in m_error on failure.
    if (m_windowManager == 0) {
        const int output = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CACHE_HOME");
        ::execlp("openbox", "openbox", "--sm-disable", "--config-file", configFile.c_str(),
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
    QDeadlineTimer deadline(10000);
    // The loop stops early when openbox has exited; it is reaped and its pid set to -1. One still
    // running at the timeout is stopped by the destructor.
    while (!deadline.hasExpired()) {
        const QString answer = run(m_display, QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (answer.contains(QLatin1String("window id")))
            return true;
        if (::waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager) {
            m_windowManager = -1;
            break;
        }
        QThread::msleep(PollMs);
    }
    m_error = QStringLiteral("openbox did not start on ") + m_display;
    QFile output(log);
    if (output.open(QIODevice::ReadOnly))
        m_error += QStringLiteral(": ") + QString::fromLocal8Bit(output.readAll()).trimmed();
    return false;
}

QString XSession::xdotool(const QStringList &arguments) const
{
    return run(m_display, QStringLiteral("xdotool"), arguments);
}

QString XSession::windowName(const QString &id) const
{
    // xdotool ends its output with a line break, which is chopped so the name compares equal to a
    // plain title.
    QString name = xdotool({QStringLiteral("getwindowname"), id});
    if (name.endsWith(QLatin1Char('\n')))
        name.chop(1);
    return name;
}

// The class pattern "." matches any non-empty class, which keeps the window manager's frames out
// of the list.
QStringList XSession::visibleIds() const
{
    // Every program window has a class; pop-up menus have no title, and the window manager's frames
    // have neither.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                    QStringLiteral(".")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<XWindow> XSession::visibleWindows() const
{
    QList<XWindow> windows;
    for (const QString &id : visibleIds()) {
        // className stays empty when xprop reports no WM_CLASS line.
        XWindow window{id, windowName(id), QString()};
        // WM_CLASS(STRING) = "instance", "Class"
        // _NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL
        const QStringList properties =
            run(m_display, QStringLiteral("xprop"),
                {QStringLiteral("-id"), id, QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_WINDOW_TYPE")})
                .split(QLatin1Char('\n'));
        for (const QString &line : properties) {
            if (line.startsWith(QLatin1String("WM_CLASS"))) {
                // Splitting WM_CLASS(STRING) = "inst", "Cls" on quotes gives the prefix, inst, a
                // comma, Cls and an empty tail, so index 3 is the class.
                const QStringList parts = line.split(QLatin1Char('"'));
                if (parts.size() >= 4)
                    window.className = parts[3];
            } else if (line.startsWith(QLatin1String("_NET_WM_WINDOW_TYPE"))) {
                const QString types = line.section(QLatin1Char('='), 1).trimmed();
                // Only the first listed type decides: the window counts as a dialog when that type
                // is the dialog type.
                window.dialog = types.startsWith(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"));
            }
        }
        windows.append(window);
    }
    return windows;
}

// The do-while scans at least once, even with a timeout of 0. It returns the first match in
// xdotool's order, or an empty id at the timeout.
QString XSession::waitForWindow(const WindowQuery &query, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        for (const XWindow &w : visibleWindows()) {
            if (query.matches(w))
                return w.id;
        }
        QThread::msleep(PollMs);
    } while (!deadline.hasExpired());
    return QString();
}

// Succeeds once the id is no longer listed as visible, whether the window was hidden or destroyed.
bool XSession::waitUntilGone(const QString &id, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        if (!visibleIds().contains(id))
            return true;
        QThread::msleep(PollMs);
    } while (!deadline.hasExpired());
    return false;
}

QRect XSession::geometry(const QString &id) const
{
    // X=.. Y=.. WIDTH=.. HEIGHT=.. lines
    const QStringList lines = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int values[4] = {0, 0, 0, 0};
    const char *keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
    // Output lines X=10, Y=20, WIDTH=300 and HEIGHT=200 give QRect(10, 20, 300, 200); a missing
    // key leaves its value at 0.
    for (const QString &line : lines) {
        for (int k = 0; k < 4; ++k) {
            if (line.startsWith(QLatin1String(keys[k])))
                values[k] = line.mid(static_cast<int>(qstrlen(keys[k]))).toInt();
        }
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

void XSession::activate(const QString &id) const
{
    // --sync makes xdotool return only once the window is active, so input that follows reaches
    // it.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), id});
}

void XSession::moveWindow(const QString &id, int x, int y) const
{
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), id, number(x), number(y)});
}

void XSession::mouseMove(const QString &id, QPoint inside) const
{
    // No --sync: it waits for a motion that never comes when the pointer already stands there. The
    // server handles XTEST input in order, so the next press happens at the new place anyway.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, number(inside.x()), number(inside.y())});
}

void XSession::click(const QString &id, QPoint inside, int button, int repeat) const
{
    // The pointer is moved into the window first. repeat 2 sends two presses 80 ms apart on the
    // given X button number.
    mouseMove(id, inside);
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), number(repeat), QStringLiteral("--delay"),
             QStringLiteral("80"), number(button)});
}

void XSession::key(const QString &id, const QStringList &keys) const
{
    // The window is activated first so the keys reach it; --clearmodifiers releases any held
    // modifiers while they are sent.
    activate(id);
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                        QStringLiteral("30")} +
            keys);
}

void XSession::pressKeys(const QStringList &keys) const
{
    // Goes to whatever window has the focus, without activating one and with held modifiers left
    // as they are, for example while mouseDown holds a drag.
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keys);
}

void XSession::type(const QString &id, const QString &text) const
{
    activate(id);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void XSession::mouseDown(int button) const
{
    // Together with mouseMoveBy and mouseUp, this lets a test drag: press, move, then release at
    // the new place.
    xdotool({QStringLiteral("mousedown"), number(button)});
}

void XSession::mouseUp(int button) const
{
    xdotool({QStringLiteral("mouseup"), number(button)});
}

void XSession::mouseMoveBy(int dx, int dy) const
{
    // The -- keeps a negative distance from being read as an option.
    xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), number(dx), number(dy)});
}

bool XSession::screenshot(const QString &path) const
{
    int code = -1;
    // Uses ImageMagick's import to grab the root window; success means exit code 0 only.
    run(m_display, QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, &code);
    return code == 0;
}

} // namespace zuno::test
