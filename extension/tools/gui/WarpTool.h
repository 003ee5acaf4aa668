#pragma once
// The warp button: folders dropped on it become warp menu entries; its click pops the menu up, and
// a chosen entry opens that folder in the desktop's file manager (entry 0 opens the removal window).

#include "extension/palette/gui/PaletteTool.h"

#include <QObject>

namespace zuno
{

class WarpTool : public QObject, public PaletteTool
{
    Q_OBJECT
  public:
    explicit WarpTool(ExpandForm &palette);

    void drop(PaletteButton button, const QStringList &paths) override;
    void click(PaletteButton button) override;

    void Warp_OLEDragDrop(const QStringList &paths);
    void mnuWarp_Click(int index);
};

} // namespace zuno
