/*
 * Runs each desktop test on a private X server, in a temporary root that holds a copy of the built
 * programs without their data files. The root also holds a home with its own XDG folders and an
 * xdg-open script on PATH that records what gets opened. SetUp must run before any helper, since
 * the helpers use the display, the environment and the root it prepares. Each started program logs
 * to a file in the root, and on failure those logs are printed along with a screenshot and the
 * list of visible windows. TearDown then stops every program, including processes the programs
 * started themselves; it finds these by the test's runtime folder in their environment. The
 * helpers wait for windows and titles, read a message box through the clipboard, and drive drags
 * with pointer moves, using external helper programs as drag source and drop target.
 */
#include "DesktopFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace zuno::test
{

namespace
{

// Files a program writes into its folder: a fresh copy must not take them from the build's folder,
// where someone may have run the programs.
const QStringList DataFileNames = {QStringLiteral("zuno.prg"),    QStringLiteral("zunorun.ini"),
                                   QStringLiteral("ZunoEx.ini"),  QStringLiteral("BACKUP1.ZBD"),
                                   QStringLiteral("BACKUP2.ZBD"), QStringLiteral("BACKUP3.ZBD")};

// These titles are how the helper windows are found; each drag source also gets a number added to
// its title.
const QString DragSourceTitle = QStringLiteral("zuno e2e drag source");
const QString DropTargetTitle = QStringLiteral("zuno e2e drop target");

// A value set in the environment wins over the folder fixed at build time.
QString screenshotFolder()
{
    const QString chosen = qEnvironmentVariable("ZUNO_E2E_SCREENSHOT_DIR");
    return chosen.isEmpty() ? QStringLiteral(ZUNO_E2E_SCREENSHOT_DIR) : chosen;
}

// The last "action N" the drag source printed, or -1 before any.
int lastDragAction(const QString &output)
{
    // Each match overwrites the last, so output holding "action 0" then "action 1" gives 1.
    static const QRegularExpression action(QStringLiteral("action (\\d+)"));
    int last = -1;
    for (auto it = action.globalMatch(output); it.hasNext();)
        last = it.next().captured(1).toInt();
    return last;
}

} // namespace

void DesktopFixture::SetUp()
{
    // Without Xvfb the test is skipped; a missing tool below fails it instead.
    if (!XSession::xvfbAvailable())
        GTEST_SKIP() << "Xvfb is not installed: the desktop tests need a private X server (bash scripts/setup.sh)";
    const QString missing = XSession::firstMissing(
        {QStringLiteral("xdotool"), QStringLiteral("openbox"), QStringLiteral("xprop"), QStringLiteral("import")});
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString() << " is not installed (bash scripts/setup.sh)";
    ASSERT_TRUE(m_root.isValid());

    x = std::make_unique<XSession>();
    // An empty display name means the server did not come up, and the session's error says why.
    ASSERT_FALSE(x->display().isEmpty()) << x->error().toStdString();

    for (const char *folder : {"program", "runtime", "home/.config", "home/.local/share", "home/.cache"})
        makeFolder(QString::fromLatin1(folder));
    // Owner-only rights, the mode toolkits expect of an XDG_RUNTIME_DIR.
    QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A failed ASSERT inside copyProgramFolder only returns from that function; this wrapper stops
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(copyProgramFolder());

    environment = QProcessEnvironment::systemEnvironment();
    // Dropping these keeps the programs out of the user's real session: no Wayland display,
    // session bus or session manager, and the platform is set below.
    for (const char *name : {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), x->display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    // HOME and the XDG folders point inside the root, so no program writes settings outside the
    // test.
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("home/.local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("home/.cache")));

    opener = std::make_unique<StartRecorder>(makeFolder(QStringLiteral("opened")));
    const QString tools = makeFolder(QStringLiteral("tools"));
    ASSERT_FALSE(opener->writeScript(tools, QStringLiteral("xdg-open")).isEmpty());
    // The tools folder goes first in PATH, so a program that runs xdg-open reaches the recorder's
    // script.
    environment.insert(QStringLiteral("PATH"), tools + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
}

void DesktopFixture::TearDown()
{
    // The screenshot and the window list need the display still running, so the report comes
    // before the programs and the server stop.
    if (HasFailure() && x && !x->display().isEmpty())
        reportFailure();
    // Programs stop before the X session is reset, since they are clients of its display.
    stopSessionPrograms();
    x.reset();
}

void DesktopFixture::reportFailure()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString folder = screenshotFolder();
    QDir().mkpath(folder);
    const QString shot = folder + QLatin1Char('/') + QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.') +
                         QString::fromUtf8(info->name()) + QStringLiteral(".png");
    // Any old screenshot of the same test is removed first, so a failed capture cannot leave a
    // stale picture that looks current.
    QFile::remove(shot);
    if (x->screenshot(shot))
        std::cout << "Screenshot of the failure: " << shot.toStdString() << "\n";
    else
        std::cout << "No screenshot could be taken (ImageMagick's import failed)\n";
    std::cout << "Visible windows:\n" << visibleWindowList().toStdString();
    for (const QString &log : m_logs) {
        const QByteArray text = readFile(log);
        if (!text.isEmpty())
            std::cout << "--- " << QFileInfo(log).fileName().toStdString() << " ---\n"
                      << text.right(3000).toStdString();
    }
    std::cout.flush();
}

// --- Files -------------------------------------------------------------------------------------------

QString DesktopFixture::path(const QString &relative) const
{
    return m_root.filePath(relative);
}

QString DesktopFixture::makeFolder(const QString &relative) const
{
    const QString folder = path(relative);
    QDir().mkpath(folder);
    return folder;
}

QString DesktopFixture::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    // A short write counts as a failure too, and the step throws rather than leave a partial file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
        throw DesktopStepFailed(QStringLiteral("cannot write ") + file);
    return file;
}

QByteArray DesktopFixture::readFile(const QString &path)
{
    QFile in(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList DesktopFixture::readLines(const QString &path)
{
    QString text = QString::fromUtf8(readFile(path));
    // The files end every line with CR LF. Chopping the last one keeps split from adding an empty
    // final entry, so "a\r\nb\r\n" gives [a, b].
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

void DesktopFixture::copyProgramFolder()
{
    const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR");
    ASSERT_FALSE(built.isEmpty()) << "ZUNO_PROGRAM_DIR is not set (run the tests through ctest)";
    const QFileInfoList files = QDir(built).entryInfoList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "the program folder " << built.toStdString() << " is empty";
    for (const QFileInfo &file : files) {
        // Data files are skipped, so each test starts with none.
        if (DataFileNames.contains(file.fileName()))
            continue;
        // QFile::copy keeps the permission bits, so the programs stay executable.
        ASSERT_TRUE(QFile::copy(file.absoluteFilePath(), programFile(file.fileName())))
            << "cannot copy " << file.absoluteFilePath().toStdString();
    }
}

// --- Programs ----------------------------------------------------------------------------------------

QProcess &DesktopFixture::start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // An empty workingFolder means the program folder.
    process->setWorkingDirectory(workingFolder.isEmpty() ? programFolder() : workingFolder);
    // Log names count started programs, so the third program started, if named palette, logs to
    // palette.3.log, and two runs of one program get separate logs.
    const QString log = path(QStringLiteral("%1.%2.log").arg(QFileInfo(program).fileName()).arg(m_programs.size() + 1));
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(log);
    process->start(program, arguments);
    // If the process has not started within five seconds, the step fails. The process is then
    // never added to m_programs, and its QProcess is destroyed as the exception leaves.
    if (!process->waitForStarted(5000))
        throw DesktopStepFailed(QStringLiteral("cannot start ") + program);
    m_logs << log;
    m_programs.push_back(std::move(process));
    return *m_programs.back();
}

bool DesktopFixture::waitForExit(QProcess &process, int timeoutMs)
{
    // A process that has already ended counts as exited, with no wait.
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

void DesktopFixture::stopSessionPrograms()
{
    stopDragSources();
    for (auto &process : m_programs) {
        if (process->state() == QProcess::NotRunning)
            continue;
        // Each program is asked to terminate and is killed if it has not ended within 2 s; a
        // second wait of up to 2 s follows the kill.
        process->terminate();
        if (!process->waitForFinished(2000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    m_programs.clear();
    // What the programs started on their own (the palette the launcher started, a started entry)
    // inherited this test's private runtime folder: those processes, and only those, end here too.
    const QByteArray marker = "XDG_RUNTIME_DIR=" + path(QStringLiteral("runtime")).toUtf8();
    QList<pid_t> leftovers;
    // Scans /proc: each numeric folder is a process, and its environ file holds NAME=value pairs
    // separated by NUL bytes.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = entry.toInt(&isNumber);
        // The test's own process is never signalled.
        if (!isNumber || pid == ::getpid())
            continue;
        // The whole entry must match exactly, so a runtime path that merely starts with this one
        // does not count.
        if (readFile(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0').contains(marker))
            leftovers << pid;
    }
    // Every leftover gets SIGTERM first, then all share one 2-second deadline, and any still alive
    // after it get SIGKILL.
    for (pid_t pid : leftovers)
        ::kill(pid, SIGTERM);
    QDeadlineTimer deadline(2000);
    for (pid_t pid : leftovers) {
        // Signal 0 only checks that the process still exists.
        while (::kill(pid, 0) == 0 && !deadline.hasExpired())
            QThread::msleep(20);
        if (::kill(pid, 0) == 0)
            ::kill(pid, SIGKILL);
    }
}

// --- Windows -----------------------------------------------------------------------------------------

QString DesktopFixture::visibleWindowList() const
{
    QString list;
    for (const XWindow &w : x->visibleWindows())
        list += QStringLiteral("  %1 \"%2\" class %3%4\n")
                    .arg(w.id, w.name, w.className, w.dialog ? QStringLiteral(" (dialog)") : QString());
    return list.isEmpty() ? QStringLiteral("  (none)\n") : list;
}

QString DesktopFixture::window(const WindowQuery &query, int timeoutMs) const
{
    // An empty id means no window matched in time; the exception lists the visible windows, so a
    // wrong query can be spotted.
    const QString id = x->waitForWindow(query, timeoutMs);
    if (id.isEmpty()) {
        throw DesktopStepFailed(QStringLiteral("%1 never appeared within %2 ms; visible windows:\n%3")
                                    .arg(query.describe())
                                    .arg(timeoutMs)
                                    .arg(visibleWindowList()));
    }
    return id;
}

void DesktopFixture::waitUntilGone(const QString &id, const QString &what, int timeoutMs) const
{
    if (!x->waitUntilGone(id, timeoutMs))
        throw DesktopStepFailed(what + QStringLiteral(" is still shown after %1 ms").arg(timeoutMs));
}

QString DesktopFixture::waitForTitle(const QString &id, const QString &expected, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QString title = x->windowName(id);
    // Polls every 30 ms. It returns the last title read even when it never matched, so the caller
    // can compare it and report it.
    while (title != expected && !deadline.hasExpired()) {
        QThread::msleep(30);
        title = x->windowName(id);
    }
    return title;
}

QString DesktopFixture::boxText(const QString &id) const
{
    // The box copies "title\ntext"; the key is handled a moment after xdotool sent it.
    const QString title = x->windowName(id);
    // The clipboard is read through a helper program every 50 ms until its text starts with this
    // title and a line break, so older clipboard content is never taken for the box's text.
    x->key(id, {QStringLiteral("ctrl+c")});
    QString text;
    QDeadlineTimer deadline(3000);
    do {
        QProcess clipboard;
        clipboard.setProcessEnvironment(environment);
        clipboard.start(QStringLiteral(ZUNO_E2E_CLIPBOARD), {});
        // A hung helper is killed after 5 s, and whatever it printed is still used.
        if (!clipboard.waitForFinished(5000)) {
            clipboard.kill();
            clipboard.waitForFinished(1000);
        }
        text = QString::fromUtf8(clipboard.readAllStandardOutput());
        if (text.startsWith(title + QLatin1Char('\n')))
            return text;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    // On timeout the returned text says so and shows what the clipboard held, for use in the
    // failure message.
    return QStringLiteral("(the box's text could not be copied; the clipboard held: %1)").arg(text);
}

QString DesktopFixture::readAndAnswer(const WindowQuery &box, const QStringList &keys) const
{
    // The text is read before the keys are sent, because answering closes the box.
    const QString id = window(box);
    const QString text = boxText(id);
    x->key(id, keys);
    waitUntilGone(id, box.describe());
    return text;
}

void DesktopFixture::answer(const WindowQuery &box, const QStringList &keys) const
{
    const QString id = window(box);
    x->key(id, keys);
    waitUntilGone(id, box.describe());
}

// --- Drag and drop -------------------------------------------------------------------------------------

void DesktopFixture::dropFiles(const QStringList &paths, const QString &targetId, QPoint inside)
{
    // The target may fetch the dropped data from the source after the drop, as from a file manager
    // that keeps running: every source stays until the end of the test, each under its own title.
    m_dragSources.push_back(std::make_unique<QProcess>());
    // This reference stays valid as the vector grows, because the QProcess lives behind its
    // unique_ptr.
    QProcess &source = *m_dragSources.back();
    // Titles are numbered: the second source is "zuno e2e drag source 2". The window lookup then
    // finds the new source and not an earlier one that is still open.
    const QString title = DragSourceTitle + QStringLiteral(" %1").arg(m_dragSources.size());
    source.setProcessEnvironment(environment);
    source.setProcessChannelMode(QProcess::MergedChannels);
    source.start(QStringLiteral(ZUNO_E2E_DRAG_SOURCE), QStringList{QStringLiteral("--title=") + title} + paths);
    if (!source.waitForStarted(5000))
        throw DesktopStepFailed(QStringLiteral("the drag source helper does not start"));
    QString output;
    // Waits up to 20 ms for more output and appends it; this is the polling step of the loops
    // below.
    const auto readOutput = [&] {
        source.waitForReadyRead(20);
        output += QString::fromUtf8(source.readAllStandardOutput());
    };
    const QString id = window({title, {}, QStringLiteral("zuno_e2e_drag_source"), false});
    // The lower right corner, away from the launcher (top left) and the palette.
    x->moveWindow(id, 840, 640);
    // The button is pressed inside the source window, then the pointer makes three moves of 8
    // pixels up and left before jumping to the target.
    x->mouseMove(id, QPoint(80, 50));
    x->mouseDown();
    QThread::msleep(100);
    for (int step = 0; step < 3; ++step) {
        x->mouseMoveBy(-8, -8);
        QThread::msleep(30);
    }
    // Over the target, the pointer moves a pixel at a time until the target answers that it takes the
    // drag; releasing earlier would drop on a target that has not said yes.
    x->mouseMove(targetId, inside);
    QDeadlineTimer deadline(5000);
    for (int wiggle = 0; !deadline.hasExpired(); ++wiggle) {
        readOutput();
        if (lastDragAction(output) > 0)
            break;
        // Even steps nudge the pointer one pixel down and right, odd steps move it back, so every
        // step is real motion.
        x->mouseMove(targetId, inside + (wiggle % 2 ? QPoint(0, 0) : QPoint(1, 1)));
        QThread::msleep(60);
    }
    // The pointer returns to the exact point before release, so the drop lands where the caller
    // asked.
    x->mouseMove(targetId, inside);
    QThread::msleep(100);
    x->mouseUp();
    QDeadlineTimer finished(10000);
    // The source gets up to 10 s after the release to print its result.
    while (!output.contains(QLatin1String("finished")) && !finished.hasExpired())
        readOutput();
    static const QRegularExpression result(QStringLiteral("finished (\\d+)"));
    const auto match = result.match(output);
    // No result, or "finished 0", means the target refused the drop or never took it.
    if (!match.hasMatch() || match.captured(1).toInt() == 0) {
        throw DesktopStepFailed(QStringLiteral("the drop of %1 onto window %2 at (%3, %4) was refused; the drag "
                                               "source said:\n%5")
                                    .arg(paths.join(QLatin1String(", ")), targetId)
                                    .arg(inside.x())
                                    .arg(inside.y())
                                    .arg(output));
    }
}

void DesktopFixture::stopDragSources()
{
    for (auto &source : m_dragSources) {
        // Sources are killed outright; they are only kept running to answer late data requests.
        source->kill();
        source->waitForFinished(2000);
    }
    m_dragSources.clear();
}

void DesktopFixture::dragBetween(const QString &fromId, QPoint fromInside, const QString &toId, QPoint toInside) const
{
    // Drags between two windows that are already open; unlike dropFiles, it does not check whether
    // the drop was taken.
    x->mouseMove(fromId, fromInside);
    x->mouseDown();
    QThread::msleep(100);
    // Four diagonal steps of 10 pixels each, ending 40 pixels right of and below the press point.
    for (int step = 1; step <= 4; ++step) {
        x->mouseMove(fromId, fromInside + QPoint(step * 10, step * 10));
        QThread::msleep(40);
    }
    // The drag's own loop needs motion over the target and the target's answer before the release.
    for (int wiggle = 0; wiggle < 8; ++wiggle) {
        // Eight steps of 60 ms, about half a second of motion over the target, alternating a
        // one-pixel offset.
        x->mouseMove(toId, toInside + (wiggle % 2 ? QPoint(1, 1) : QPoint(0, 0)));
        QThread::msleep(60);
    }
    x->mouseMove(toId, toInside);
    QThread::msleep(100);
    x->mouseUp();
}

DropTarget DesktopFixture::startDropTarget()
{
    DropTarget target;
    // The target helper writes every drop it receives to this file.
    target.record = path(QStringLiteral("drop-target.txt"));
    start(QStringLiteral(ZUNO_E2E_DROP_TARGET), {target.record});
    target.id = window({DropTargetTitle, {}, QStringLiteral("zuno_e2e_drop_target"), false});
    x->moveWindow(target.id, 800, 380);
    return target;
}

// count is 1-based: pass 1 to wait for the first drop.
QStringList DesktopFixture::waitForDrop(const DropTarget &target, int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        // The whole record is reread on each poll. Example: after two drops, split gives three
        // parts with the last one empty, so a count of 2 returns drops[1] split into paths.
        const QStringList drops = QString::fromUtf8(readFile(target.record)).split(QStringLiteral("--\n"));
        // Each drop ends in "--\n"; the text after the last one is empty.
        if (drops.size() > count)
            return drops[count - 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Polls every 50 ms until the deadline, after which the step fails.
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    throw DesktopStepFailed(QStringLiteral("drop %1 never reached the drop target").arg(count));
}

} // namespace zuno::test
