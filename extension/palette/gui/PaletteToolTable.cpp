// The palette's tools: one row per tool class, naming the buttons it serves. A button with no row
// here shows its looks and takes drops, but does nothing with them.
#include "extension/palette/gui/PaletteTool.h"

#include "extension/backup/gui/BackupTool.h"
#include "extension/protect/gui/ProtectTool.h"
#include "extension/protect/gui/SplitTool.h"
#include "extension/tools/gui/CopyAndRenameTool.h"
#include "extension/tools/gui/DragStockTool.h"
#include "extension/tools/gui/TotalSizeTool.h"
#include "extension/tools/gui/WarpTool.h"

namespace zuno
{

const std::vector<PaletteToolRow> &paletteToolRows()
{
    static const std::vector<PaletteToolRow> rows = {
        {{PaletteButton::Ango}, [](ExpandForm &p) { return std::make_unique<ProtectTool>(p); }},
        {{PaletteButton::sepalate}, [](ExpandForm &p) { return std::make_unique<SplitTool>(p); }},
        // The drag stock and the shortcut button share one item list, so one tool serves all three.
        {{PaletteButton::dragstok, PaletteButton::DragStockP, PaletteButton::ShortCut},
         [](ExpandForm &p) { return std::make_unique<DragStockTool>(p); }},
        {{PaletteButton::Warp}, [](ExpandForm &p) { return std::make_unique<WarpTool>(p); }},
        {{PaletteButton::CopyAndRename}, [](ExpandForm &p) { return std::make_unique<CopyAndRenameTool>(p); }},
        {{PaletteButton::FFVolume}, [](ExpandForm &p) { return std::make_unique<TotalSizeTool>(p); }},
        {{PaletteButton::backup}, [](ExpandForm &p) { return std::make_unique<BackupTool>(p); }},
    };
    return rows;
}

} // namespace zuno
