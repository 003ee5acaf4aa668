/*
 * Checks PaletteCommands, which opens the help page, starts the launcher and starts a system
 * information program. Everything goes through FakePlatform, so opened files, started programs and
 * message boxes are recorded rather than carried out. The system information command first looks
 * up a program path under SystemKeyLookup::MsinfoKey. Only when that fails does it use the folder
 * under SharedToolsLocationKey, where it expects MSINFO32.EXE. A last test reads the installed
 * help page and checks that it covers every button.
 */
#include "extension/palette/core/PaletteCommands.h"
#include "extension/palette/core/SystemKeyLookup.h"

#include "FakeKeyLookup.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

// Every failure of the system information command shows this one text, with style code 0.
const QString SysInfoMessage = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");

class PaletteCommandsTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    FakePlatform platform;
    test::FakeKeyLookup keys;
    // The commands take the temporary folder as their program folder, so the help and launcher
    // files are made there.
    PaletteCommands commands{platform, keys, dir.path()};

    // Writes a small shell script into the program folder, marks it executable for its owner when
    // asked, and returns its full path.
    QString makeFile(const QString &name, bool executable)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }
};

TEST_F(PaletteCommandsTest, HelpOpensTheHelpFileOfTheProgramFolder)
{
    const QString help = makeFile("zunorun.html", false);
    commands.openHelp();
    // The help file is handed to the desktop by its full path, and no message follows.
    EXPECT_EQ(platform.desktopOpens, std::vector<QString>{help});
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PaletteCommandsTest, HelpFailureGivesTheMessage)
{
    // With no help file yet nothing is opened. This failure and the later failed open both give
    // the same message.
    commands.openHelp(); // no file
    EXPECT_TRUE(platform.desktopOpens.empty());
    makeFile("zunorun.html", false);
    platform.desktopOpenSucceeds = false; // no viewer
    commands.openHelp();
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const FakePlatform::Message &m : platform.messages) {
        EXPECT_EQ(m.text, QStringLiteral("ヘルプファイルが見付かりません"));
        EXPECT_EQ(styleCode(m.style), 16);
    }
}

TEST_F(PaletteCommandsTest, LauncherStartsFromTheProgramFolderWithoutArguments)
{
    const QString launcher = makeFile("zunorun", true);
    commands.startLauncher();
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, launcher);
    EXPECT_TRUE(platform.starts[0].arguments.isEmpty());
    EXPECT_TRUE(platform.starts[0].started);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PaletteCommandsTest, MissingLauncherGivesTheMessage)
{
    // The only queued start result is a failure, so the launcher message with style code 16 must
    // be the only message.
    platform.startResults = {false}; // the desktop cannot start the missing launcher
    commands.startLauncher();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("ズノランチャーを起動できません"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
}

TEST_F(PaletteCommandsTest, MsinfoPathPresentMeansTheSecondKeyIsNeverRead)
{
    const QString tool = makeFile("sysinfo-tool", true);
    // GetKeyValue cuts the value at the NUL that ends the path, so the started program matches the
    // plain path.
    keys.setString(SystemKeyLookup::MsinfoKey, "PATH", tool.toUtf8() + '\0');
    keys.setString(SystemKeyLookup::SharedToolsLocationKey, "MSINFO", dir.path().toUtf8());
    commands.StartSysInfo();
    // A path under the first key was enough, so the second key is never opened.
    EXPECT_EQ(keys.openedKeys, QStringList{SystemKeyLookup::MsinfoKey});
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, tool);
    EXPECT_TRUE(platform.starts[0].started);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PaletteCommandsTest, SecondKeyWithoutTheProgramGivesTheMessage)
{
    keys.setString(SystemKeyLookup::SharedToolsLocationKey, "MSINFO", dir.path().toUtf8());
    commands.StartSysInfo();
    // The first key has no value, so the second is opened. The folder it names has no
    // MSINFO32.EXE, so nothing starts.
    EXPECT_EQ(keys.openedKeys, QStringList({SystemKeyLookup::MsinfoKey, SystemKeyLookup::SharedToolsLocationKey}));
    EXPECT_TRUE(platform.starts.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, SysInfoMessage);
    EXPECT_EQ(styleCode(platform.messages[0].style), 0);
}

TEST_F(PaletteCommandsTest, SecondKeyWithTheProgramStartsIt)
{
    // The program is found in the second key's folder by this exact name.
    const QString program = makeFile("MSINFO32.EXE", true);
    keys.setString(SystemKeyLookup::SharedToolsLocationKey, "MSINFO", dir.path().toUtf8());
    commands.StartSysInfo();
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, program);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PaletteCommandsTest, FailedStartsAndNoKeysGiveTheMessage)
{
    // The first key names a program that cannot start; the second is then not tried.
    platform.startResults = {false, false};
    // The first key names a missing file, and the queued false makes its start fail; the message
    // follows without the second key.
    keys.setString(SystemKeyLookup::MsinfoKey, "PATH", dir.filePath("gone").toUtf8());
    commands.StartSysInfo();
    EXPECT_EQ(platform.messageTexts(), QStringList{SysInfoMessage});

    // The second key's program exists but cannot start (not executable).
    test::FakeKeyLookup second;
    // The file has no execute bit, so this start fails as well.
    makeFile("MSINFO32.EXE", false);
    second.setString(SystemKeyLookup::SharedToolsLocationKey, "MSINFO", dir.path().toUtf8());
    PaletteCommands(platform, second, dir.path()).StartSysInfo();

    // No keys at all.
    test::FakeKeyLookup none;
    // With no keys both lookups fail, and the message is shown a third time.
    PaletteCommands(platform, none, dir.path()).StartSysInfo();
    EXPECT_EQ(platform.messageTexts(), QStringList({SysInfoMessage, SysInfoMessage, SysInfoMessage}));
    // Every key opened by the first lookup was also closed.
    EXPECT_EQ(keys.closeCount, keys.openCount);
}

TEST(ExtensionHelpFile, IsInstalledInTheProgramFolderAndDescribesEveryButton)
{
    // ZUNO_PROGRAM_DIR must name the folder where the help page is installed; otherwise the test
    // stops here.
    QFile help(qEnvironmentVariable("ZUNO_PROGRAM_DIR") + "/zunorun.html");
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    // One topic for each button of the palette, and each must appear in the page text.
    const char *topics[] = {"ズノランチャー", "BackUp",         "ドラッグ",           "暗号化",
                            "ファイル分割",   "システム情報",   "名前を変えてコピー", "総容量",
                            "ワープ",         "ショートカット", "オプション設定",     "ヘルプ",
                            "拡張機能",       "エクスプローラ", "バージョン情報",     "終了"};
    for (const char *topic : topics)
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    // Where a user decides to protect a file, the page says it is no real encryption and names real tools.
    EXPECT_TRUE(text.contains(QStringLiteral("本当の暗号化ではありません")));
    EXPECT_TRUE(text.contains(QStringLiteral("パスワードも\nファイルの中に入っています")));
    EXPECT_TRUE(text.contains(QStringLiteral("gpg -c")));
    EXPECT_TRUE(text.contains(QStringLiteral("age -p")));
}

} // namespace
} // namespace zuno
