#pragma once
// The drag stock button (dragstok empty, DragStockP loaded) and the shortcut button, which share one
// item list: a drop on dragstok or DragStockP holds the items, a left-button drag of more than 20
// pixels from DragStockP drags them out again as a file list (copy only), a click on DragStockP
// pops up mnudumy3 (list them, let them go). A drop on ShortCut empties the stock and takes the list
// for its shortcuts.

#include "extension/palette/gui/PaletteTool.h"
#include "extension/tools/core/DragStockList.h"
#include "extension/tools/gui/ShortcutMaker.h"

#include <QObject>
#include <QPoint>

class QMimeData;

namespace zuno
{

class DragStockTool : public QObject, public PaletteTool
{
    Q_OBJECT
  public:
    explicit DragStockTool(ExpandForm &palette);

    void drop(PaletteButton button, const QStringList &paths) override;
    bool buttonEvent(PaletteButton button, QEvent *event) override;

    void dragstok_OLEDragDrop(const QStringList &paths);
    void DragStockP_OLEDragDrop(const QStringList &paths);
    void DragStockP_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void DragStockP_MouseMove(Qt::MouseButtons buttons, const QPoint &pos);
    void DragStockP_OLEStartDrag();
    void DragStockP_Click();
    void mnuDragList_Click();
    void mnuDragInfoFree_Click();

    // The loaded state: dragstok hidden, so DragStockP shows.
    bool isLoaded();
    // What a drag out carries: the held items as file URLs (text/uri-list).
    QMimeData *dragData() const;

    DragStockList list;
    ShortcutMaker shortcuts;
    QPoint DragStart; // where the button last went down on DragStockP (pixels)

  private:
    void loadStock(const QStringList &paths);
    void showEmpty();

    bool m_clickPending = false; // a left press on DragStockP that has not become a drag
};

} // namespace zuno
