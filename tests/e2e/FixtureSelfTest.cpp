// The fixture itself: a desktop test whose program window never appears must fail, and leave a
// screenshot of the screen behind. The failing test is a separate program (e2e_fixture_probe) run
// here as a child, so that this suite passes when the fixture does its job.
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno::test
{
namespace
{

TEST(DesktopFixtureSelfCheck, AWindowThatNeverAppearsFailsTheTestWithAScreenshot)
{
    if (!XSession::xvfbAvailable())
        GTEST_SKIP() << "Xvfb is not installed: the desktop tests need a private X server (bash scripts/setup.sh)";
    QTemporaryDir screenshots;
    ASSERT_TRUE(screenshots.isValid());

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZUNO_E2E_SCREENSHOT_DIR"), screenshots.path());
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(ZUNO_E2E_FIXTURE_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not finish";
    const QString output = QString::fromUtf8(probe.readAll());

    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_NE(probe.exitCode(), 0) << "the probe passed although its window never appeared:\n" << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("never appeared"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  FAILED  ] FixtureProbe.ProgramWindowNeverAppears")))
        << output.toStdString();

    // A whole-screen PNG (1024 x 768) under the failed test's name.
    QFile shot(screenshots.filePath(QStringLiteral("FixtureProbe.ProgramWindowNeverAppears.png")));
    ASSERT_TRUE(shot.open(QIODevice::ReadOnly)) << "no screenshot was left:\n" << output.toStdString();
    const QByteArray header = shot.read(24);
    ASSERT_EQ(header.size(), 24);
    EXPECT_TRUE(header.startsWith("\x89PNG\r\n\x1a\n"));
    const auto be32 = [&](int at) {
        return (static_cast<uchar>(header[at]) << 24) | (static_cast<uchar>(header[at + 1]) << 16) |
               (static_cast<uchar>(header[at + 2]) << 8) | static_cast<uchar>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 1024u);
    EXPECT_EQ(be32(20), 768u);
}

} // namespace
} // namespace zuno::test
