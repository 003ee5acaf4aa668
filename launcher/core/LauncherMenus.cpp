#include "launcher/core/LauncherMenus.h"

#include "common/ValueText.h"
#include "launcher/core/LauncherModel.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zuno
{

const QString LauncherMenus::ExtensionToken = QStringLiteral("@MzcyYpbzfi@");

namespace
{
const QString ExtensionProgramName = QStringLiteral("zunoex");
const QString HelpFileName = QStringLiteral("zunorun.html");
} // namespace

LauncherMenus::LauncherMenus(Platform &platform, LauncherModel &model, QString programFolder, QString windowsDir)
    : m_platform(platform), m_model(model), m_programFolder(std::move(programFolder)),
      m_windowsDir(std::move(windowsDir))
{
}

QString LauncherMenus::extensionProgramPath() const
{
    return m_programFolder + QLatin1Char('/') + ExtensionProgramName;
}

QString LauncherMenus::helpFilePath() const
{
    return m_programFolder + QLatin1Char('/') + HelpFileName;
}

QString LauncherMenus::desktopToolsFolder()
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QStringLiteral("/usr/bin");
    return QFileInfo(opener).absolutePath();
}

bool LauncherMenus::startExtensionProgram()
{
    // The palette runs from the program folder, where its settings and sounds lie.
    return m_platform.startProgram(extensionProgramPath(), {ExtensionToken}, m_programFolder);
}

bool LauncherMenus::startFileManager()
{
    // The file manager on its own opens at the user's home folder.
    return m_platform.openWithDesktop(QDir::homePath());
}

void LauncherMenus::reportMissingFileManager()
{
    m_platform.messageBox(windowsDir() + QStringLiteral(" にエクスプローラが存在しません"), MsgStyle::Critical);
}

void LauncherMenus::mnuZunoKinou_Click()
{
    if (m_model.settings.StartExplorerWithEx && !startFileManager())
        reportMissingFileManager();
    if (!startExtensionProgram())
        m_platform.messageBox(QStringLiteral("拡張機能システムが起動できません"), MsgStyle::Critical);
}

void LauncherMenus::mnuZunoCall_Click()
{
    if (m_model.settings.StartExWithExplorer && !startExtensionProgram())
        m_platform.messageBox(QStringLiteral("拡張機能が起動できません"), MsgStyle::Critical);
    if (!startFileManager())
        reportMissingFileManager();
}

QPoint LauncherMenus::optionsWindowPositionTwips() const
{
    const QSize screen = m_platform.screenSizePixels();
    const auto centre = [](int pixels, double twipsPerPixel) {
        // Rounded as the window rounds its own screen centre.
        return static_cast<int>(roundHalfEven(pixels * twipsPerPixel / 2.0));
    };
    return {centre(screen.width(), m_platform.twipsPerPixelX()) - 3510,
            centre(screen.height(), m_platform.twipsPerPixelY()) - 1275};
}

void LauncherMenus::mnuOption_Click()
{
    if (m_hooks.setIdleTimerInterval)
        m_hooks.setIdleTimerInterval(0);
    if (m_hooks.showOptionsWindow)
        m_hooks.showOptionsWindow(optionsWindowPositionTwips());
    // Read after the window has closed: confirming it may have changed the delay.
    if (m_hooks.setIdleTimerInterval)
        m_hooks.setIdleTimerInterval(m_model.ShrinkDelay);
}

void LauncherMenus::mnuHelp_Click()
{
    const QString help = helpFilePath();
    // A missing page would only make the viewer show an error of its own; say it here instead.
    if (!QFileInfo(help).isFile() || !m_platform.openWithDesktop(help))
        m_platform.messageBox(QStringLiteral("ヘルプファイルが見付かりません"), MsgStyle::Critical);
}

void LauncherMenus::mnuVer_Click()
{
    m_platform.messageBox(QStringLiteral("ズノランチ Ver1.30A") + QLatin1Char('\r') +
                              QStringLiteral("拡張機能 Ver1.40A"),
                          MsgStyle::Ok, QStringLiteral("バージョン情報"));
}

} // namespace zuno
