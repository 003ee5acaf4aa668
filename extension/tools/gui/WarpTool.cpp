/*
 * Handles the warp button and its menu. A drop passes the paths to WarpFolderList::registerDropped
 * over the palette's settings, rebuilds the menu once, then reports each failed step. A menu
 * choice plays a sound, then opens a folder or the removal window.
 */
#include "extension/tools/gui/WarpTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/core/WarpFolderList.h"
#include "extension/tools/gui/WarpDelPath.h"
#include "platform/Platform.h"

namespace zuno
{

WarpTool::WarpTool(ExpandForm &palette) : PaletteTool(palette)
{
    connect(&palette, &ExpandForm::warpMenuChosen, this, &WarpTool::mnuWarp_Click);
}

void WarpTool::drop(PaletteButton button, const QStringList &paths)
{
    if (button == PaletteButton::Warp)
        Warp_OLEDragDrop(paths);
}

void WarpTool::click(PaletteButton button)
{
    if (button == PaletteButton::Warp)
        palette().Warp_Click();
}

void WarpTool::Warp_OLEDragDrop(const QStringList &paths)
{
    const QList<WarpFolderList::Step> steps = WarpFolderList::registerDropped(palette().settings.WarpFolders, paths);
    // The rebuild runs once for the whole drop, before any message is shown.
    palette().rebuildWarpMenu();
    for (const WarpFolderList::Step &step : steps) {
        switch (step.outcome) {
        case WarpFolderList::Outcome::Registered:
            break;
        case WarpFolderList::Outcome::NotAFolder:
            palette().platform().messageBox(WarpFolderList::NotAFolderMessage, MsgStyle::Critical, step.path);
            break;
        case WarpFolderList::Outcome::Unreadable:
            // An unreadable folder gets a fixed title instead of its path.
            palette().platform().messageBox(WarpFolderList::NoFolderInfoMessage, MsgStyle::Critical,
                                            WarpFolderList::NoFolderInfoTitle);
            break;
        }
    }
}

void WarpTool::mnuWarp_Click(int index)
{
    palette().SoundPlay(palette().programFile(QStringLiteral("kinou.wav")));
    const QStringList &folders = palette().settings.WarpFolders;
    // Entry 0 is the removal entry, so entry i is folder i - 1: index 2 opens folders.at(1). An
    // index outside both cases only plays the sound.
    if (index >= 1 && index <= folders.size()) {
        // Whatever the desktop reports for a vanished folder is its own business.
        palette().platform().openWithDesktop(folders.at(index - 1));
        return;
    }
    if (index == 0) {
        // The window lives only for this call; its removals are already in the settings and the
        // menu when it closes.
        WarpDelPath window(palette());
        palette().platform().execDialog(window);
    }
}

} // namespace zuno
