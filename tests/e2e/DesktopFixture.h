#pragma once
// The desktop tests' fixture: a private X session with a window manager, a temporary program folder
// copied from the build's (so the programs write their data files there), a temporary home with its
// own XDG folders, and the programs started in it with the real Qt platform (xcb). Windows are found
// and driven with xdotool; files come in through a real drag from our drag-source helper.
//
// A failing test leaves a screenshot of the whole screen in the build's test output folder
// (tests/e2e-screenshots, or $ZUNO_E2E_SCREENSHOT_DIR) and prints the programs' output.
// Steps that cannot go on (a window that never appears, a refused drop) throw DesktopStepFailed:
// gtest reports it as the test's failure with its text, and TearDown still runs.

#include "StartRecorder.h"
#include "XSession.h"

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace zuno::test
{

class DesktopStepFailed : public std::runtime_error
{
  public:
    explicit DesktopStepFailed(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// A drop-target helper on the screen and the file where it records what it received.
struct DropTarget {
    QString id;
    QString record;
};

class DesktopFixture : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // --- Files ---------------------------------------------------------------------------------
    // A path under the test's temporary folder.
    QString path(const QString &relative) const;
    QString programFolder() const { return path(QStringLiteral("program")); }
    QString programFile(const QString &name) const { return programFolder() + QLatin1Char('/') + name; }
    QString makeFolder(const QString &relative) const;
    QString writeFile(const QString &relative, const QByteArray &content) const;
    static QByteArray readFile(const QString &path);
    // The lines of a value-line file (CR LF line ends), quotes kept.
    static QStringList readLines(const QString &path);

    // --- Programs --------------------------------------------------------------------------------
    // Starts a program of the test's session; its output goes to a log printed when the test fails.
    QProcess &start(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {});
    QProcess &startLauncher() { return start(programFile(QStringLiteral("zunorun"))); }
    // True when the program ended within the time (its exit code is then in the QProcess).
    static bool waitForExit(QProcess &process, int timeoutMs = 10000);

    // --- Windows ---------------------------------------------------------------------------------
    // The id of the first visible window that matches; throws when none appears in time.
    QString window(const WindowQuery &query, int timeoutMs = 10000) const;
    // Waits for a box, presses keys in it and waits until it is gone; throws when it never appears
    // or stays.
    void answer(const WindowQuery &box, const QStringList &keys) const;
    void waitUntilGone(const QString &id, const QString &what, int timeoutMs = 10000) const;
    // What a message box says: its title, text and buttons as Qt copies them on Ctrl+C.
    QString boxText(const QString &id) const;
    // Reads the box's text, presses keys in it and waits until it is gone; the text.
    QString readAndAnswer(const WindowQuery &box, const QStringList &keys) const;
    // The window's title once it reads `expected`, or the last title seen when the time is up.
    QString waitForTitle(const QString &id, const QString &expected, int timeoutMs = 3000) const;

    // --- Drag and drop ---------------------------------------------------------------------------
    // Drags the files from the drag-source helper onto a point inside a window, as a person drags
    // them from a file manager: press on the source, move onto the target, wait until the target
    // accepts the drag, release. Throws when the target refuses it.
    void dropFiles(const QStringList &paths, const QString &targetId, QPoint inside);
    // A drag that a program starts itself (the drag stock): press at a point of one window, move
    // beyond the drag distance, onto the target, and release there.
    void dragBetween(const QString &fromId, QPoint fromInside, const QString &toId, QPoint toInside) const;
    // The drop-target helper, shown at the right side of the screen.
    DropTarget startDropTarget();
    // The paths of the drop number `count` (1-based) on the helper; throws when it does not come.
    QStringList waitForDrop(const DropTarget &target, int count = 1, int timeoutMs = 10000) const;

    std::unique_ptr<XSession> x;
    QProcessEnvironment environment; // what the programs of the session get
    // The session's xdg-open: a recording script first on PATH, so that opening a folder or a
    // document shows up here instead of starting a real file manager.
    std::unique_ptr<StartRecorder> opener;

  private:
    void copyProgramFolder();
    void stopSessionPrograms();
    void stopDragSources();
    void reportFailure();
    QString visibleWindowList() const;

    QTemporaryDir m_root;
    std::vector<std::unique_ptr<QProcess>> m_programs;
    std::vector<std::unique_ptr<QProcess>> m_dragSources;
    QStringList m_logs;
};

} // namespace zuno::test
