#pragma once
// A private X session for desktop tests: an Xvfb server on a free display number, optionally with a
// small window manager (openbox), and the xdotool and ImageMagick calls that find windows, press,
// type, drag and take screenshots on it. Everything started here stops with the object.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <QTemporaryDir>

#include <optional>
#include <sys/types.h>

namespace zuno::test
{

// A visible top-level window as xdotool finds it.
struct XWindow {
    QString id;
    QString name;        // its title (_NET_WM_NAME or WM_NAME)
    QString className;   // the class half of WM_CLASS
    bool dialog = false; // a dialog (message boxes, modal windows), not a main window
};

// What a test waits for: a window by its exact title (or a title prefix), of a program's class, a
// dialog or not. Empty fields match anything.
struct WindowQuery {
    QString name;
    QString namePrefix;
    QString className;
    std::optional<bool> dialog;

    bool matches(const XWindow &window) const;
    QString describe() const;
};

class XSession
{
  public:
    enum class WindowManager { None, Openbox };

    // True when Xvfb can be found on PATH; the desktop tests are skipped without it.
    static bool xvfbAvailable();
    // The first of the given programs that is not on PATH, or an empty text.
    static QString firstMissing(const QStringList &programs);

    explicit XSession(WindowManager manager = WindowManager::Openbox);
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The display (":N") once the server takes connections and the window manager runs; empty with
    // error() telling why otherwise.
    const QString &display() const { return m_display; }
    const QString &error() const { return m_error; }

    // Runs xdotool with arguments on this display; its standard output. Never blocks longer than
    // ten seconds.
    QString xdotool(const QStringList &arguments) const;

    // Every visible program window (menus included).
    QList<XWindow> visibleWindows() const;
    // The first visible window that matches, waiting up to `timeoutMs`; an empty id when none appeared.
    QString waitForWindow(const WindowQuery &query, int timeoutMs = 10000) const;
    // True once the window is no longer visible (within `timeoutMs`).
    bool waitUntilGone(const QString &id, int timeoutMs = 10000) const;
    QString windowName(const QString &id) const;
    // The window's inside, in screen coordinates.
    QRect geometry(const QString &id) const;

    // Input through the XTEST extension, as a person's mouse and keyboard give it.
    void activate(const QString &id) const;
    void moveWindow(const QString &id, int x, int y) const;
    void mouseMove(const QString &id, QPoint inside) const;
    void click(const QString &id, QPoint inside, int button = 1, int repeat = 1) const;
    // Activates the window and presses keys (xdotool key names, e.g. "Return", "Tab", "ctrl+a").
    void key(const QString &id, const QStringList &keys) const;
    // Presses keys in whatever has the keyboard (an open pop-up menu grabs it).
    void pressKeys(const QStringList &keys) const;
    // Activates the window and types text.
    void type(const QString &id, const QString &text) const;
    // The parts of a drag: press and release where the pointer is, and move it by a distance.
    void mouseDown(int button = 1) const;
    void mouseUp(int button = 1) const;
    void mouseMoveBy(int dx, int dy) const;

    // Saves the whole screen as a PNG; false when it could not.
    bool screenshot(const QString &path) const;

  private:
    QStringList visibleIds() const;
    bool startServer();
    bool startWindowManager();

    QTemporaryDir m_home; // the window manager's home and configuration
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    QString m_display;
    QString m_error;
};

} // namespace zuno::test
