// The data folder rule: beside the programs when that folder is writable, else per user under
// XDG_CONFIG_HOME (created on first use).
#include "common/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace zuno
{
namespace
{

// Each test gets a fresh temporary folder. TearDown puts back the XDG_CONFIG_HOME value the test
// started with, because the tests change that variable for the whole process.
class DataFolderTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    QByteArray savedConfigHome = qgetenv("XDG_CONFIG_HOME");
    void TearDown() override
    {
        // A null array stands for an unset variable, as opposed to one set to an empty value, so
        // the variable is removed rather than set to empty.
        if (savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }
};

TEST_F(DataFolderTest, WritableProgramFolderKeepsTheFiles)
{
    // The config home points inside the temporary folder, so the check below can see whether a
    // per-user folder was made there.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    EXPECT_EQ(dataFolderFor(dir.path()), dir.path());
    // A writable program folder must not create the per-user folder as a side effect.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("config/zuno"))));
}

TEST_F(DataFolderTest, UserFolderFollowsXdgConfigHomeOnlyWhenAbsolute)
{
    qputenv("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(userDataFolder(), QStringLiteral("/somewhere/config/zuno"));
    // A relative value is ignored: the result is the home folder's .config, the same as when the
    // variable is unset.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(userDataFolder(), QDir::homePath() + QStringLiteral("/.config/zuno"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userDataFolder(), QDir::homePath() + QStringLiteral("/.config/zuno"));
}

// A program folder this user cannot write (an installed copy): the per-user folder, created. Root
// may write anywhere, so the check runs in a child that has dropped to an unprivileged user.
TEST_F(DataFolderTest, ReadOnlyProgramFolderUsesTheCreatedUserFolder)
{
    const QString programDir = dir.filePath(QStringLiteral("lib/zuno"));
    const QString configHome = dir.filePath(QStringLiteral("home/.config"));
    ASSERT_TRUE(QDir().mkpath(programDir));
    ASSERT_TRUE(QDir().mkpath(configHome));
    // Read and execute only, for owner and others, so the unprivileged child cannot write here and
    // must take the per-user folder.
    QFile::setPermissions(programDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // Every permission bit is set, so the child, running as another user, can create the zuno
    // folder inside the config home.
    QFile::setPermissions(configHome, QFileDevice::Permissions(0x7777));
    // The folders above both paths are given traversal rights for everyone; otherwise the child
    // could reach neither path.
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(dir.filePath(QStringLiteral("lib")), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(dir.filePath(QStringLiteral("home")), QFileDevice::Permissions(0x7755));
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());

    // The pipe carries the child's result back: the folder it chose, then 1 or 0 for whether that
    // folder exists as a directory.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Privileges are dropped only when the test runs as root. A failed drop exits with 2,
        // which the parent's status check reports.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        const QByteArray folder = dataFolderFor(programDir).toUtf8();
        const bool created = QFileInfo(QString::fromUtf8(folder)).isDir();
        const QByteArray report = folder + (created ? "\n1" : "\n0");
        (void)!::write(fds[1], report.constData(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[4096];
    // Reads until the child's exit closes its end. The parent closed its own write end first,
    // otherwise read would never see end of file.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    // Example: with configHome ".../home/.config", the child must report ".../home/.config/zuno",
    // a line break and "1", meaning the folder was created.
    EXPECT_EQ(report, (configHome + QStringLiteral("/zuno\n1")).toUtf8());
}

} // namespace
} // namespace zuno
