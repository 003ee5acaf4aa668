#include "extension/palette/gui/PaletteTool.h"

namespace zuno
{

// Default tool behaviour: drops and clicks do nothing, and no button event is handled.
void PaletteTool::drop(PaletteButton, const QStringList &) {}

void PaletteTool::click(PaletteButton) {}

bool PaletteTool::buttonEvent(PaletteButton, QEvent *)
{
    return false;
}

} // namespace zuno
