#include "launcher/gui/RancherMenus.h"

#include "launcher/gui/Form8.h"
#include "launcher/gui/RancherForm.h"

namespace zuno
{

RancherMenus::RancherMenus(RancherForm &form)
    : QObject(&form), m_form(form), m_commands(form.platform(), form.model(), form.programFolder(), form.windowsDir())
{
    setObjectName(QStringLiteral("RancherMenus"));
    // The window finds the file manager's folder anew at every start-up.
    m_commands.setWindowsDirSource([&form] { return form.windowsDir(); });
    m_commands.setWindowHooks({
        [&form](int interval) {
            form.setTimer1Enabled(false);
            form.setTimer1Interval(interval);
            form.setTimer1Enabled(true);
        },
        [this](QPoint topLeftTwips) { showOptionsWindow(topLeftTwips); },
    });
}

void RancherMenus::showOptionsWindow(QPoint topLeftTwips)
{
    Form8 window(
        m_form.platform(), m_form.model(), [this] { reloadLauncherWindow(); }, &m_form);
    window.moveToTwips(topLeftTwips);
    m_form.platform().execDialog(window);
}

void RancherMenus::reloadLauncherWindow()
{
    if (!m_form.SaveLauncherFiles())
        return;
    m_form.hide();
    // A window that was on top and no longer should be loses the flag here; start-up sets it again.
    m_form.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (m_form.Form_Load() == RancherForm::StartResult::Running)
        m_form.show();
    else
        m_form.close();
}

} // namespace zuno
