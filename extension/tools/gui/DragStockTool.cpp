/*
 * Routes palette drops and DragStockP mouse events for the drag stock. Drops fill the shared list.
 * A press on DragStockP becomes either a click, which pops up a menu, or, after enough movement
 * with only the left button held, a copy drag of the list as file URLs. The empty and loaded looks
 * are just the dragstok image shown or hidden. The shortcut maker shares the same list and gets
 * showEmpty so it can reset that image.
 */
#include "extension/tools/gui/DragStockTool.h"

#include "extension/palette/gui/ExpandForm.h"
#include "extension/tools/gui/DragInfoListForm.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cmath>

namespace zuno
{

DragStockTool::DragStockTool(ExpandForm &palette)
    : PaletteTool(palette), shortcuts(palette, list, [this] { showEmpty(); })
{
    connect(palette.mnuDragList, &QAction::triggered, this, &DragStockTool::mnuDragList_Click);
    connect(palette.mnuDragInfoFree, &QAction::triggered, this, &DragStockTool::mnuDragInfoFree_Click);
}

void DragStockTool::drop(PaletteButton button, const QStringList &paths)
{
    // Buttons this tool does not own fall to default and are ignored.
    switch (button) {
    case PaletteButton::dragstok:
        dragstok_OLEDragDrop(paths);
        break;
    case PaletteButton::DragStockP:
        DragStockP_OLEDragDrop(paths);
        break;
    case PaletteButton::ShortCut:
        shortcuts.ShortCut_OLEDragDrop(paths);
        break;
    default:
        break;
    }
}

bool DragStockTool::buttonEvent(PaletteButton button, QEvent *event)
{
    // Returning false leaves events on other buttons unhandled here; for DragStockP, the three
    // mouse events are reported as handled.
    if (button != PaletteButton::DragStockP)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        DragStockP_MouseDown(mouse->button(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        DragStockP_MouseMove(mouse->buttons(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts as a click only when a left press came first and no drag began since.
        if (mouse->button() == Qt::LeftButton && m_clickPending) {
            m_clickPending = false;
            DragStockP_Click();
        }
        return true;
    }
    default:
        return false;
    }
}

bool DragStockTool::isLoaded()
{
    return palette().image(PaletteButton::dragstok)->isHidden();
}

void DragStockTool::loadStock(const QStringList &paths)
{
    palette().SoundPlay(palette().programFile(QStringLiteral("kinou.wav")));
    list.load(paths);
}

void DragStockTool::dragstok_OLEDragDrop(const QStringList &paths)
{
    loadStock(paths);
    // Hiding the empty image is what switches the button to its loaded look.
    palette().image(PaletteButton::dragstok)->hide();
}

void DragStockTool::DragStockP_OLEDragDrop(const QStringList &paths)
{
    // DragStockP is visible only when the stock is loaded, so the images are left as they are.
    loadStock(paths);
}

void DragStockTool::showEmpty()
{
    palette().image(PaletteButton::dragstok)->show();
}

void DragStockTool::DragStockP_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    DragStart = pos;
    // Only a left press arms the click; a press with any other button clears a pending one.
    m_clickPending = button == Qt::LeftButton;
}

void DragStockTool::DragStockP_MouseMove(Qt::MouseButtons buttons, const QPoint &pos)
{
    // The caption changes; the idle count does not start again here.
    palette().button_MouseMove(PaletteButton::DragStockP);
    // buttons must equal LeftButton exactly, so nothing starts if another button is also held. The
    // pending click is cleared so the release that ends the drag is not taken as a click.
    if (buttons == Qt::LeftButton && DragStockList::movedFarEnough(DragStart, pos)) {
        m_clickPending = false;
        DragStockP_OLEStartDrag();
    }
}

QMimeData *DragStockTool::dragData() const
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : list.items())
        urls.append(QUrl::fromLocalFile(path));
    // One URL for each held item, in list order; an empty list gives an empty URL list.
    data->setUrls(urls); // text/uri-list
    return data;
}

void DragStockTool::DragStockP_OLEStartDrag()
{
    QLabel *source = palette().image(PaletteButton::DragStockP);
    // The drag's parent is the DragStockP label, and the drag shows that label's current picture.
    auto *drag = new QDrag(source);
    drag->setMimeData(dragData());
    drag->setPixmap(source->pixmap());
    // The stock stays loaded: it can be dragged out again. The drag is not deleted here: on X11 the
    // target fetches the files after the drop, and Qt keeps the drag (its data) until then.
    palette().platform().runDrag(*drag, Qt::CopyAction, Qt::CopyAction);
}

void DragStockTool::DragStockP_Click()
{
    palette().platform().popupMenu(*palette().mnudumy3, QCursor::pos());
}

void DragStockTool::mnuDragList_Click()
{
    DragInfoListForm form(list.items(), &palette());
    form.setWindowFlags(Qt::Dialog);
    const double tx = palette().platform().twipsPerPixelX();
    const double ty = palette().platform().twipsPerPixelY();
    // The form's top-left is the screen centre less 3600 and 1605 twips, converted to pixels. For
    // example, a centre of 7200 twips at 15 twips per pixel gives x = (7200 − 3600) / 15 = 240.
    form.move(static_cast<int>(std::lround((palette().ScreenCenterX - 3600) / tx)),
              static_cast<int>(std::lround((palette().ScreenCenterY - 1605) / ty)));
    palette().platform().execDialog(form);
}

void DragStockTool::mnuDragInfoFree_Click()
{
    // The button goes back to its empty look before the list is let go.
    showEmpty();
    list.release();
}

} // namespace zuno
