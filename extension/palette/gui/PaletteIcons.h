#pragma once
// The palette's button pictures, drawn by code: one 32 x 32 picture per tool that shows what the
// tool does, and the pressed look of the click buttons (the same picture pushed in).

#include "extension/palette/core/PaletteButtons.h"

#include <QPixmap>

namespace zuno
{

QPixmap paletteIcon(PaletteButton id);
QPixmap pressedPaletteIcon(PaletteButton id);

} // namespace zuno
