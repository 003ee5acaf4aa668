/*
 * Starts help, the launcher and the system information tool through Platform, building each path
 * from the program folder or from key lookups; no method returns a result, and each failure ends
 * in one message box.
 */
#include "extension/palette/core/PaletteCommands.h"

#include "extension/palette/core/SystemKeyLookup.h"

#include "platform/Platform.h"

#include <QFileInfo>

namespace zuno
{

PaletteCommands::PaletteCommands(Platform &platform, KeyLookup &keys, QString programDir)
    : m_platform(platform), m_keys(keys), m_programDir(std::move(programDir))
{
}

void PaletteCommands::openHelp()
{
    const QString help = m_programDir + QLatin1Char('/') + HelpFileName;
    // The desktop's viewer would report a missing file in its own words, or not at all.
    if (!QFileInfo(help).isFile() || !m_platform.openWithDesktop(help))
        m_platform.messageBox(HelpMissingMessage, MsgStyle::Critical);
}

void PaletteCommands::startLauncher()
{
    const QString launcher = m_programDir + QLatin1Char('/') + LauncherFileName;
    // The program folder is the working directory; no arguments are passed.
    if (!m_platform.startProgram(launcher, {}, m_programDir))
        m_platform.messageBox(LauncherFailedMessage, MsgStyle::Critical);
}

void PaletteCommands::StartSysInfo()
{
    QString path;
    // Once the PATH value is found, its start result decides: the Shared Tools route is not tried
    // even if the start fails.
    if (GetKeyValue(m_keys, KeyRoot::LocalMachine, SystemKeyLookup::MsinfoKey, SystemKeyLookup::MsinfoPathValue,
                    path)) {
        if (!m_platform.startProgram(path, {}, QString()))
            m_platform.messageBox(SysInfoUnavailableMessage, MsgStyle::Ok);
        return;
    }
    QString folder;
    if (GetKeyValue(m_keys, KeyRoot::LocalMachine, SystemKeyLookup::SharedToolsLocationKey,
                    SystemKeyLookup::MsinfoFolderValue, folder)) {
        const QString program = folder + QLatin1Char('/') + SharedToolsProgram;
        // A folder value whose program is absent falls through to the message below.
        if (QFileInfo(program).isFile()) {
            if (!m_platform.startProgram(program, {}, QString()))
                m_platform.messageBox(SysInfoUnavailableMessage, MsgStyle::Ok);
            return;
        }
    }
    m_platform.messageBox(SysInfoUnavailableMessage, MsgStyle::Ok);
}

} // namespace zuno
