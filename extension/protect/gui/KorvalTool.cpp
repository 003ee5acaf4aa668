#include "extension/protect/gui/KorvalTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/protect/core/KorvalLibrary.h"
#include "platform/Platform.h"

namespace zuno
{

void KorvalTool::takeDrop(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    palette().stopIdleTimer();
    palette().SoundPlay(palette().programFile(QStringLiteral("kinou.wav")));
    processDrop(paths.first());
    // Every way out re-arms the idle timer, so the palette keeps minimising itself after a refusal.
    palette().rearmIdleTimer();
}

KorvalLibrary &KorvalTool::library()
{
    return KorvalLibrary::inProgramFolder(palette().programDir());
}

bool KorvalTool::libraryReady()
{
    if (library().load())
        return true;
    palette().platform().messageBox(library().loadError(), MsgStyle::Critical);
    return false;
}

} // namespace zuno
