// Real zunorun processes: a copy of the program in a temporary program folder, with a runtime
// folder of its own so that no other launcher on this machine takes part.
#include "support/LauncherFileFixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

using namespace zuno::test;

namespace
{

class ZunorunProcessTest : public ::testing::Test
{
  protected:
    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    QString program;

    void SetUp() override
    {
        const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR") + QStringLiteral("/zunorun");
        ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
        // A copy, not a link: the program folder is the folder of the real executable.
        program = programDir.filePath(QStringLiteral("zunorun"));
        ASSERT_TRUE(QFile::copy(built, program));
        Header header;
        writeFile(programDir.filePath(QStringLiteral("zuno.prg")), valueLines(header.lines()));
        writeFile(programDir.filePath(QStringLiteral("zunorun.ini")), defaultSettings());
    }

    void startLauncher(QProcess &process)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        process.setProcessEnvironment(env);
        process.setProgram(program);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }
};

TEST_F(ZunorunProcessTest, SecondLauncherEndsSilently)
{
    QProcess first;
    startLauncher(first);
    const QString lock = runtimeDir.filePath(QStringLiteral("zunorun.lock"));
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(lock) && !deadline.hasExpired() && first.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(lock));
    const QByteArray prgBefore = readFile(programDir.filePath(QStringLiteral("zuno.prg")));

    QProcess second;
    startLauncher(second);
    // A message box would keep it waiting for an answer; it must end by itself.
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(readFile(programDir.filePath(QStringLiteral("zuno.prg"))), prgBefore);

    first.kill();
    first.waitForFinished(10000);
}

TEST_F(ZunorunProcessTest, ProgramFolderHoldsTheSounds)
{
    const QString dir = qEnvironmentVariable("ZUNO_PROGRAM_DIR");
    for (const char *name : {"kinou.wav", "Drag.Wav"}) {
        SCOPED_TRACE(name);
        const QByteArray wav = readFile(dir + QLatin1Char('/') + QLatin1String(name));
        ASSERT_GT(wav.size(), 44);
        EXPECT_LT(wav.size(), 16 * 1024);
        EXPECT_TRUE(wav.startsWith("RIFF"));
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    }
}

} // namespace
