// The built programs together: zunorun, started in a program folder of its own whose settings ask
// for the extension program at start-up, starts the real zunoex beside it with the token.
#include <QDeadlineTimer>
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

// Runs the built launcher, copied with zunoex into a temporary program folder beside its settings
// files and under the offscreen platform, and checks that a zunoex process appears whose first
// argument is the expected token. processRunning scans the numeric entries of /proc and returns
// the one whose exe link resolves to the canonical path of the given file, or an empty string. The
// test polls that function, reads the found process's cmdline, and kills both processes at the
// end.
QString processRunning(const QString &executable)
{
    const QString target = QFileInfo(executable).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        entry.toInt(&isNumber);
        if (isNumber && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == target)
            return entry;
    }
    return QString();
}

// Each value is written in double quotes and ended with CR LF. If the open fails, ASSERT_TRUE
// returns from this function without writing anything, and the test goes on.
void writeLines(const QString &path, const QStringList &values)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &value : values)
        file.write('"' + value.toUtf8() + "\"\r\n");
}

TEST(MenusProcessTest, TheLauncherStartsTheRealExtensionProgramAtStartUp)
{
    const QString built = qEnvironmentVariable("ZUNO_PROGRAM_DIR");
    QTemporaryDir folder;
    QTemporaryDir runtime;
    ASSERT_TRUE(folder.isValid() && runtime.isValid());
    for (const char *program : {"zunorun", "zunoex"})
        ASSERT_TRUE(
            QFile::copy(built + QLatin1Char('/') + QLatin1String(program), folder.filePath(QLatin1String(program))))
            << program;
    writeLines(folder.filePath(QStringLiteral("zuno.prg")),
               {" 0", " 0", " 0", "True", " 1", " 10", " 2", " 20000", " False"});
    // Sound off, not on top, extension program with the launcher.
    writeLines(folder.filePath(QStringLiteral("zunorun.ini")),
               {" False", " False", "True", " False", " False", " False"});

    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(environment);
    launcher.start(folder.filePath(QStringLiteral("zunorun")), {});
    ASSERT_TRUE(launcher.waitForStarted());

    const QString extension = folder.filePath(QStringLiteral("zunoex"));
    QString pid;
    QDeadlineTimer deadline(15000);
    // Polls every 20 ms until the process shows up or 15 seconds pass.
    while ((pid = processRunning(extension)).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(pid.isEmpty()) << "zunoex was not started";
    if (!pid.isEmpty()) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
        // The cmdline file holds the arguments separated by NUL bytes, so argv[1] is the first
        // argument after the program path.
        const QList<QByteArray> argv = cmdline.readAll().split('\0');
        ASSERT_GE(argv.size(), 2);
        EXPECT_EQ(argv[1], QByteArray("@MzcyYpbzfi@"));
        ::kill(pid.toInt(), SIGKILL);
    }
    EXPECT_EQ(launcher.state(), QProcess::Running); // the launcher keeps running
    launcher.kill();
    launcher.waitForFinished();
}

} // namespace
