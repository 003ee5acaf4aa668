#include "launcher/core/PanelHitTest.h"

#include <algorithm>
#include <cstdlib>

namespace zuno::PanelHitTest
{

int cellAt(int x, int y, int columns, int rows)
{
    // C++ division truncates toward zero, as the panel's cell rule does: -1 / 40 is column 0.
    const int column = (x - 2) / CellSize;
    const int row = (y - 2) / CellSize;
    if (column >= columns || row >= rows || x < 0 || y < 0)
        return -1;
    return row * columns + column;
}

bool strictlyInside(QPoint p, QPoint corner, int size)
{
    return p.x() > corner.x() && p.x() < corner.x() + size && p.y() > corner.y() && p.y() < corner.y() + size;
}

bool isDragDistance(QPoint press, QPoint now)
{
    return std::abs(now.x() - press.x()) > DragThreshold || std::abs(now.y() - press.y()) > DragThreshold;
}

int pagedFirstShown(int firstShown, int x, bool leftButton, int cellCount)
{
    const int step = leftButton ? 1 : cellCount - 1;
    int result = x <= PageButtonSplit ? firstShown - step : firstShown + step;
    // The position is kept as a 16-bit number in zuno.prg.
    return std::clamp(result, 1, 32767);
}

} // namespace zuno::PanelHitTest
