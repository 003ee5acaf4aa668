#pragma once
// The drag stock: the items last dropped on the drag-stock button, held to be dragged out again.
// The shortcut button uses the same list for the items it makes shortcuts to.

#include <QPoint>
#include <QString>
#include <QStringList>

namespace zuno
{

class DragStockList
{
  public:
    // A drag starts when the pointer has moved more than this many pixels from the press, in X or Y.
    static constexpr int DragThreshold = 20;

    // Replaces the list by the dropped items in drop order.
    void load(const QStringList &paths);
    // Lets the items go: one empty element, DragStockLast 0.
    void release();
    // Elements 0..DragStockLast.
    QStringList items() const { return DragStock.mid(0, DragStockLast + 1); }
    // True when the list holds no item (after release, or before any drop).
    bool isEmpty() const { return DragStock.isEmpty() || (DragStockLast == 0 && DragStock.at(0).isEmpty()); }

    static bool movedFarEnough(const QPoint &start, const QPoint &now)
    {
        return qAbs(start.x() - now.x()) > DragThreshold || qAbs(start.y() - now.y()) > DragThreshold;
    }

    QStringList DragStock{QString()};
    int DragStockLast = 0; // a whole int: more than 32767 dropped items must not wrap
};

} // namespace zuno
