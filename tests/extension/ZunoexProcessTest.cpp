// The real zunoex program: a second palette of the same user ends at once and silently; the end of
// the session (SIGTERM) or of its terminal (SIGHUP) saves like a close.
#include "support/CaughtSignals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace
{

class ZunoexProcess : public ::testing::Test
{
  protected:
    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    QString program;

    void SetUp() override
    {
        // A copy in a folder of its own, so that its ZunoEx.ini is ours and the build's stays untouched.
        const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR") + "/zunoex";
        ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
        program = programDir.filePath("zunoex");
        ASSERT_TRUE(QFile::copy(built, program));
        QFile ini(programDir.filePath("ZunoEx.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("\" 0\"\r\n\" 0\"\r\n\" False\"\r\n\" False\"\r\n\" 0\"\r\n");
        ini.close();
        QFile::setPermissions(runtimeDir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void prepare(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        process.setProcessEnvironment(env);
        process.setProgram(program);
        process.setArguments(arguments);
    }
};

TEST_F(ZunoexProcess, SecondInstanceEndsSilently)
{
    QProcess first;
    prepare(first, {"@MzcyYpbzfi@"});
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));

    // The first palette holds its lock once the file exists; wait for that, not for a time.
    const QString lock = runtimeDir.filePath("zunoex.lock");
    for (int i = 0; i < 300 && !QFileInfo::exists(lock) && first.state() == QProcess::Running; ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(lock)) << first.readAllStandardError().toStdString();
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess second;
    prepare(second, {"@mzcyypbzfi@", "again"});
    second.start();
    // A message box would keep it running; it must end by itself.
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

class ZunoexSessionEnd : public ZunoexProcess, public ::testing::WithParamInterface<int>
{
};

TEST_P(ZunoexSessionEnd, SavesItsSettingsAndRemovesLeftoversOfAnInterruptedSave)
{
    // Line 3 "False" without its blank reads as sound on and is written back as "True": a save shows.
    const QString iniPath = programDir.filePath("ZunoEx.ini");
    {
        QFile ini(iniPath);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("\" 0\"\r\n\" 0\"\r\n\"False\"\r\n\" False\"\r\n\" 0\"\r\n\"/srv/warp\"\r\n");
    }
    const QString leftover = programDir.filePath("ZunoEx.ini.saving-x1Y2z3");
    {
        QFile file(leftover);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cut short");
    }

    QProcess palette;
    prepare(palette, {"@MzcyYpbzfi@"});
    palette.start();
    ASSERT_TRUE(palette.waitForStarted(10000));
    ASSERT_TRUE(zuno::test::waitUntilCatching(palette.processId(), GetParam()))
        << palette.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftover));

    ::kill(static_cast<pid_t>(palette.processId()), GetParam());
    ASSERT_TRUE(palette.waitForFinished(20000));
    EXPECT_EQ(palette.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(palette.exitCode(), 0);
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("\" 0\"\r\n\" 0\"\r\n\"True\"\r\n\" False\"\r\n\" 0\"\r\n\"/srv/warp\"\r\n"));
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // program + ZunoEx.ini
}

INSTANTIATE_TEST_SUITE_P(Signals, ZunoexSessionEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto &info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

} // namespace
