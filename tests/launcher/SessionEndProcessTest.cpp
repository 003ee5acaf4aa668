// A real zunorun ended by the session (SIGTERM) or by its terminal (SIGHUP) saves like a close, and a
// temporary file left by an interrupted save is gone after the next start.
#include "support/CaughtSignals.h"
#include "support/LauncherFileFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

using namespace zuno::test;

namespace
{

class ZunorunSessionEnd : public ::testing::TestWithParam<int>
{
  protected:
    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
};

TEST_P(ZunorunSessionEnd, SavesItsFilesAndRemovesLeftoversOfAnInterruptedSave)
{
    const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR") + QStringLiteral("/zunorun");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
    const QString program = programDir.filePath(QStringLiteral("zunorun"));
    ASSERT_TRUE(QFile::copy(built, program));
    // The entry's own number reads 7; the launcher renumbers it on every save, so a save shows.
    Header header;
    header.count = QStringLiteral(" 1");
    const QString prg = programDir.filePath(QStringLiteral("zuno.prg"));
    writeFile(prg, valueLines(header.lines() + entryLines(QStringLiteral("端末"), QStringLiteral("/usr/bin"),
                                                          QStringLiteral("xterm"), 7)));
    writeFile(programDir.filePath(QStringLiteral("zunorun.ini")), defaultSettings());
    const QString leftover = programDir.filePath(QStringLiteral("zuno.prg.saving-Ab12Cd"));
    writeFile(leftover, "cut short");

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    launcher.setProcessEnvironment(env);
    launcher.start(program, {});
    ASSERT_TRUE(launcher.waitForStarted(10000));
    ASSERT_TRUE(waitUntilCatching(launcher.processId(), GetParam())) << "the launcher never got ready";
    EXPECT_FALSE(QFileInfo::exists(leftover));

    ::kill(static_cast<pid_t>(launcher.processId()), GetParam());
    ASSERT_TRUE(launcher.waitForFinished(20000));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 0);
    EXPECT_EQ(readFile(prg), valueLines(header.lines() + entryLines(QStringLiteral("端末"), QStringLiteral("/usr/bin"),
                                                                    QStringLiteral("xterm"), 1)));
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // program + 2 files
}

INSTANTIATE_TEST_SUITE_P(Signals, ZunorunSessionEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

} // namespace
