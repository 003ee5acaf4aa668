#pragma once
// The three palette buttons that start other programs: help (Myhelp), the launcher (ranch) and the
// system information tool (Sysinfo). Each failure is one critical (or plain) message box.

#include "extension/palette/core/KeyLookup.h"

#include <QString>

namespace zuno
{

class Platform;

class PaletteCommands
{
  public:
    inline static const QString HelpFileName = QStringLiteral("zunorun.html");
    inline static const QString LauncherFileName = QStringLiteral("zunorun");
    inline static const QString HelpMissingMessage = QStringLiteral("ヘルプファイルが見付かりません");
    inline static const QString LauncherFailedMessage = QStringLiteral("ズノランチャーを起動できません");
    inline static const QString SysInfoUnavailableMessage = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");
    inline static const QString SharedToolsProgram = QStringLiteral("MSINFO32.EXE");

    PaletteCommands(Platform &platform, KeyLookup &keys, QString programDir);

    // Opens the help file in the desktop's viewer; a missing file or a viewer that cannot start
    // gives the message.
    void openHelp();
    // Starts the launcher from the program folder, with no arguments.
    void startLauncher();
    // Starts the program named by the MSINFO key's PATH value, or else MSINFO32.EXE in the folder
    // named by the Shared Tools Location key; otherwise, or when the start fails, the message.
    void StartSysInfo();

  private:
    Platform &m_platform;
    KeyLookup &m_keys;
    QString m_programDir;
};

} // namespace zuno
