/*
 * Accepts a drag only when the place wants a drop and the drag's data carries URLs; otherwise it
 * ignores the drag.
 */
#include "extension/palette/gui/FileDrag.h"

#include <QDropEvent>
#include <QMimeData>

namespace zuno
{

void answerFileDrag(QDropEvent *drag, bool wanted)
{
    if (wanted && drag->mimeData() && drag->mimeData()->hasUrls())
        drag->acceptProposedAction();
    else
        drag->ignore();
}

} // namespace zuno
