// The launcher's main menu commands: the extension program and the file manager in the order the
// link settings ask for, the failure messages (with the second start still tried), help, version
// box and the idle timer around the options window. The extension program is a real child process:
// a stand-in script that records its arguments, and the real zunoex when it has been built.
#include "launcher/core/LauncherMenus.h"
#include "launcher/core/LauncherModel.h"
#include "support/RealDesktopPlatform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

using namespace zuno;

namespace
{

// The argument the extension program must receive, compared exactly as written with what the child
// recorded.
const QString Token = QStringLiteral("@MzcyYpbzfi@");
// Passed to LauncherMenus as its system folder; the missing-explorer message names this folder.
const QString WindowsDir = QStringLiteral("/opt/desktop/bin");
const QString NoExplorer = WindowsDir + QStringLiteral(" にエクスプローラが存在しません");
const QString NoExtensionSystem = QStringLiteral("拡張機能システムが起動できません");
const QString NoExtension = QStringLiteral("拡張機能が起動できません");

// Keeps one log of starts, hand-overs to the desktop and message boxes so that their order shows.
class OrderedPlatform : public RealDesktopPlatform
{
  public:
    std::vector<QString> log;

    bool startProgram(const QString &program, const QStringList &arguments, const QString &dir) override
    {
        // The real start runs first, so the log records the real outcome.
        const bool started = RealDesktopPlatform::startProgram(program, arguments, dir);
        log.push_back(QStringLiteral("start %1%2").arg(QFileInfo(program).fileName(), started ? "" : " failed"));
        return started;
    }
    bool openWithDesktop(const QString &pathOrUrl) override
    {
        const bool opened = RealDesktopPlatform::openWithDesktop(pathOrUrl);
        log.push_back(QStringLiteral("open %1%2").arg(pathOrUrl, opened ? "" : " failed"));
        return opened;
    }
    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title) override
    {
        // The box is logged before it is shown, and the base platform's answer is returned
        // unchanged.
        log.push_back(QStringLiteral("box %1 %2").arg(styleCode(style)).arg(text));
        return RealDesktopPlatform::messageBox(text, style, title);
    }
};

// Polls every 10 ms for up to 10 seconds and returns false at the deadline, so a child that never
// appears fails the test instead of hanging it.
bool waitUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A program folder whose zunoex writes its arguments and working folder to a file, then ends.
void writeStandIn(const QString &folder)
{
    QFile script(folder + QStringLiteral("/zunoex"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its working folder, then one argument per line, to args.part, then renames
    // that file to args.txt. Because of the rename, args.txt only ever appears complete.
    script.write("#!/bin/sh\n"
                 "{ pwd; printf '%s\\n' \"$@\"; } > \"$(dirname \"$0\")/args.part\"\n"
                 "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    // Without the execute bits the start would fail; one test relies on exactly that.
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Returns the recorded lines, or a single marker line when the script never ran or its file cannot
// be read, so that the comparison fails visibly.
QStringList standInRun(const QString &folder)
{
    const QString path = folder + QStringLiteral("/args.txt");
    if (!waitUntil([&] { return QFileInfo::exists(path); }))
        return {QStringLiteral("(never ran)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable)")};
    // SkipEmptyParts drops the empty piece after the last newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class LauncherMenusTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString folder() const { return m_folder.path(); }
    // Each call builds a new LauncherMenus over the same platform and model, with the temporary
    // folder as the program folder.
    LauncherMenus menus() { return LauncherMenus(m_platform, m_model, folder(), WindowsDir); }

    QTemporaryDir m_folder;
    OrderedPlatform m_platform;
    LauncherModel m_model;
};

TEST_F(LauncherMenusTest, BothCommandsStartTheExtensionProgramWithTheTokenFromTheProgramFolder)
{
    writeStandIn(folder());
    m_model.settings.StartExWithExplorer = true;
    for (const auto command : {&LauncherMenus::mnuZunoKinou_Click, &LauncherMenus::mnuZunoCall_Click}) {
        // Removing the previous record makes the second command's run wait for its own file.
        QFile::remove(folder() + QStringLiteral("/args.txt"));
        LauncherMenus m = menus();
        (m.*command)();
        // The child runs in the program folder, compared in canonical form, and receives the token
        // as its only argument.
        EXPECT_EQ(standInRun(folder()), QStringList({QFileInfo(folder()).canonicalFilePath(), Token}));
    }
    // One start per command, counted by the base platform.
    ASSERT_EQ(m_platform.starts.size(), 2u);
    EXPECT_EQ(m_platform.starts[0].program, folder() + QStringLiteral("/zunoex"));
    EXPECT_TRUE(m_platform.messages.empty());
}

struct OrderCase {
    const char *name;
    bool startExWithExplorer;
    bool startExplorerWithEx;
    bool kinou; // mnuZunoKinou, otherwise mnuZunoCall
    bool extensionPresent;
    bool desktopOpens;
    std::vector<QString> expected;
};

// The file manager is opened on the user's home folder.
const QString Home = QDir::homePath();

class LauncherMenusOrder : public LauncherMenusTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(LauncherMenusOrder, StartsAndMessagesComeInOrder)
{
    const OrderCase &c = GetParam();
    if (c.extensionPresent)
        writeStandIn(folder());
    m_model.settings.StartExWithExplorer = c.startExWithExplorer;
    m_model.settings.StartExplorerWithEx = c.startExplorerWithEx;
    m_platform.desktopOpenSucceeds = c.desktopOpens;
    LauncherMenus m = menus();
    c.kinou ? m.mnuZunoKinou_Click() : m.mnuZunoCall_Click();
    EXPECT_EQ(m_platform.log, c.expected);
    // The token is checked only when the expected log has a successful extension start; value(1)
    // is the line after the working folder.
    if (std::find(c.expected.begin(), c.expected.end(), QStringLiteral("start zunoex")) != c.expected.end()) {
        EXPECT_EQ(standInRun(folder()).value(1), Token);
    }
}

// Kinou starts the extension, and first opens the home folder when StartExplorerWithEx is set.
// Call opens the home folder, and first starts the extension when StartExWithExplorer is set. A
// failed start is followed at once by its box, and the other start is still tried. When the
// extension program is missing, the two commands show different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherMenusOrder,
    ::testing::Values(
        OrderCase{"KinouBothLinksExplorerFirst", true, true, true, true, true, {"open " + Home, "start zunoex"}},
        OrderCase{"CallBothLinksExtensionFirst", true, true, false, true, true, {"start zunoex", "open " + Home}},
        OrderCase{"KinouNoLinkOnlyExtension", true, false, true, true, true, {"start zunoex"}},
        OrderCase{"CallNoLinkOnlyExplorer", false, true, false, true, true, {"open " + Home}},
        OrderCase{"KinouMissingExtension",
                  false,
                  false,
                  true,
                  false,
                  true,
                  {"start zunoex failed", "box 16 " + NoExtensionSystem}},
        OrderCase{"KinouMissingExtensionAfterExplorer",
                  true,
                  true,
                  true,
                  false,
                  true,
                  {"open " + Home, "start zunoex failed", "box 16 " + NoExtensionSystem}},
        OrderCase{"CallMissingExtensionStillOpensExplorer",
                  true,
                  true,
                  false,
                  false,
                  true,
                  {"start zunoex failed", "box 16 " + NoExtension, "open " + Home}},
        OrderCase{"KinouNoExplorerStillStartsExtension",
                  false,
                  true,
                  true,
                  true,
                  false,
                  {"open " + Home + " failed", "box 16 " + NoExplorer, "start zunoex"}},
        OrderCase{
            "CallNoExplorer", false, false, false, true, false, {"open " + Home + " failed", "box 16 " + NoExplorer}},
        OrderCase{"KinouNothingStarts",
                  true,
                  true,
                  true,
                  false,
                  false,
                  {"open " + Home + " failed", "box 16 " + NoExplorer, "start zunoex failed",
                   "box 16 " + NoExtensionSystem}}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

TEST_F(LauncherMenusTest, AnExtensionFileThatCannotRunIsReportedAsMissing)
{
    QFile file(folder() + QStringLiteral("/zunoex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // The file exists but has no execute bit, so the start fails and is reported with the
    // missing-extension message.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    menus().mnuZunoKinou_Click();
    EXPECT_EQ(m_platform.messageTexts(), QStringList({NoExtensionSystem}));
}

TEST_F(LauncherMenusTest, HelpOpensThePageFromTheProgramFolderOrSaysItIsMissing)
{
    const QString page = folder() + QStringLiteral("/zunorun.html");
    const QString notFound = QStringLiteral("box 16 ヘルプファイルが見付かりません");
    struct Case {
        bool pagePresent;
        bool desktopOpens;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {true, true, {"open " + page}},
        {false, true, {notFound}},
        {true, false, {"open " + page + " failed", notFound}},
    };
    for (const Case &c : cases) {
        // Each case removes the page and clears the log so that earlier cases cannot leak in.
        QFile::remove(page);
        if (c.pagePresent) {
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html></html>");
        }
        m_platform.log.clear();
        m_platform.desktopOpenSucceeds = c.desktopOpens;
        menus().mnuHelp_Click();
        EXPECT_EQ(m_platform.log, c.expected) << "page present " << c.pagePresent << ", opener " << c.desktopOpens;
    }
}

TEST_F(LauncherMenusTest, VersionBoxHasTwoLinesItsTitleAndOnlyAnOkButton)
{
    menus().mnuVer_Click();
    ASSERT_EQ(m_platform.messages.size(), 1u);
    EXPECT_EQ(m_platform.messages[0].text, QStringLiteral("ズノランチ Ver1.30A\r拡張機能 Ver1.40A"));
    // Style 0 is the box with only an OK button; the text splits into two lines at the CR.
    EXPECT_EQ(styleCode(m_platform.messages[0].style), 0);
    EXPECT_EQ(m_platform.messages[0].title, QStringLiteral("バージョン情報"));
}

TEST_F(LauncherMenusTest, IdleTimerIsSilentWhileOptionsAreOpenAndTakesTheNewDelayAfterwards)
{
    m_platform.screenSize = QSize(1280, 1024);
    m_platform.twipsX = 15;
    m_platform.twipsY = 15;
    std::vector<QString> calls;
    LauncherMenus m = menus();
    // The first hook receives each timer interval and the second opens the options window at a
    // point. The options hook changes ShrinkDelay while the window is open.
    m.setWindowHooks({[&](int interval) { calls.push_back(QStringLiteral("timer %1").arg(interval)); },
                      [&](QPoint at) {
                          calls.push_back(QStringLiteral("options at %1,%2").arg(at.x()).arg(at.y()));
                          m_model.ShrinkDelay = 45000; // the user confirmed a new delay
                      }});
    m.mnuOption_Click();
    // Centre (9600, 7680) twips; the window opens 3510 left of and 1275 above it.
    EXPECT_EQ(calls, std::vector<QString>({"timer 0", "options at 6090,6405", "timer 45000"}));
}

// The help page the build puts into the program folder is the one the menu opens.
TEST_F(LauncherMenusTest, HelpOpensTheBuiltHelpPage)
{
#ifndef ZUNO_HAVE_ZUNOEX
    GTEST_SKIP() << "the help page comes with zunoex, which is not part of this build";
#else
    // The build-time program folder, where the help page has been installed.
    const QString programFolder = qEnvironmentVariable("ZUNO_PROGRAM_DIR");
    LauncherMenus(m_platform, m_model, programFolder, WindowsDir).mnuHelp_Click();
    EXPECT_EQ(m_platform.log, std::vector<QString>({"open " + programFolder + "/zunorun.html"}));
#endif
}

// The real palette program, copied into a program folder of its own, started by the menu.
TEST_F(LauncherMenusTest, StartsTheRealExtensionProgramWithTheToken)
{
#ifndef ZUNO_HAVE_ZUNOEX
    GTEST_SKIP() << "zunoex is not part of this build";
#else
    const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR") + QStringLiteral("/zunoex");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
    const QString copy = folder() + QStringLiteral("/zunoex");
    ASSERT_TRUE(QFile::copy(built, copy));
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // The child inherits the environment when it starts, so a private runtime folder is set only
    // around the start and then restored.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    menus().mnuZunoKinou_Click();
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    EXPECT_TRUE(m_platform.messages.empty());

    // Find the child by its executable: the copy in our own folder is ours alone.
    const QString canonicalCopy = QFileInfo(copy).canonicalFilePath();
    QString pid;
    const bool found = waitUntil([&] {
        // Scans the numeric /proc entries for a process whose executable is the private copy.
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isNumber = false;
            entry.toInt(&isNumber);
            if (isNumber && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == canonicalCopy) {
                pid = entry;
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(found) << "zunoex did not start";
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    // The command line is NUL-separated; argv[1] must be the token.
    const QList<QByteArray> argv = cmdline.readAll().split('\0');
    ASSERT_GE(argv.size(), 2);
    EXPECT_EQ(QString::fromUtf8(argv[1]), Token);
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget(),
              QFileInfo(folder()).canonicalFilePath());
    ::kill(pid.toInt(), SIGKILL);
    // Waits until the process's exe link is gone or no longer resolves, which happens once the
    // process has ended.
    EXPECT_TRUE(waitUntil([&] {
        return !QFileInfo::exists(QStringLiteral("/proc/%1/exe").arg(pid)) ||
               QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().isEmpty();
    }));
#endif
}

} // namespace
