#pragma once
// The palette's backup button: its release opens the backup window, or, while that is open, only
// brings it to the front (its load steps do not run again).

#include "extension/palette/gui/PaletteTool.h"

#include <QPointer>

namespace zuno
{

class BackUpForm;

class BackupTool : public PaletteTool
{
  public:
    explicit BackupTool(ExpandForm &palette);
    ~BackupTool() override;

    void click(PaletteButton button) override;
    void backup_Click();

    // The open backup window; nullptr when none is open.
    BackUpForm *window() const;

  private:
    QPointer<BackUpForm> m_window;
};

} // namespace zuno
