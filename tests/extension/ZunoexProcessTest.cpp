// The real zunoex program: a second palette of the same user ends at once and silently.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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

} // namespace
