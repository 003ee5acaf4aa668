/*
 * Fills and empties the drag stock, keeping DragStockLast as the index of its last item.
 */
#include "extension/tools/core/DragStockList.h"

namespace zuno
{

void DragStockList::load(const QStringList &paths)
{
    DragStock = QStringList{QString()};
    DragStockLast = 0;
    for (const QString &path : paths) {
        if (DragStock.size() <= DragStockLast)
            DragStock.resize(DragStockLast + 1);
        DragStock[DragStockLast] = path;
        ++DragStockLast;
    }
    // The loop leaves DragStockLast one past the last item. Three drops give 3, stepped back to 2;
    // no drops give -1.
    --DragStockLast;
    if (DragStockLast < 0) // nothing dropped: the empty list
        release();
}

void DragStockList::release()
{
    DragStock = QStringList{QString()};
    DragStockLast = 0;
}

} // namespace zuno
