#include "extension/backup/gui/BackupTool.h"

#include "extension/backup/gui/BackUpForm.h"

namespace zuno
{

BackupTool::BackupTool(ExpandForm &palette) : PaletteTool(palette) {}

BackupTool::~BackupTool() = default;

BackUpForm *BackupTool::window() const
{
    return m_window.data();
}

void BackupTool::click(PaletteButton button)
{
    if (button == PaletteButton::backup)
        backup_Click();
}

void BackupTool::backup_Click()
{
    // A window closed a moment ago may still wait for its deletion: it counts as gone.
    if (m_window && !m_window->isVisible())
        m_window.clear();
    if (!m_window) {
        m_window = new BackUpForm(palette());
        m_window->Form_Load();
        m_window->show();
    } else if (m_window->isMinimized() && !m_window->running()) {
        m_window->showNormal();
    }
    m_window->raise();
    m_window->activateWindow();
}

} // namespace zuno
