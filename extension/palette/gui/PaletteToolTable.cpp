// The palette's tools: one row per tool class, naming the buttons it serves. A button with no row
// here shows its looks and takes drops, but does nothing with them.
#include "extension/palette/gui/PaletteTool.h"

namespace zuno
{

const std::vector<PaletteToolRow> &paletteToolRows()
{
    static const std::vector<PaletteToolRow> rows = {
        // {{PaletteButton::Ango}, [](ExpandForm &p) { return std::make_unique<ProtectTool>(p); }},
    };
    return rows;
}

} // namespace zuno
