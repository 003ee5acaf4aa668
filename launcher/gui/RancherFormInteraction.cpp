// RancherForm's panel handlers: each hands its step to LauncherPanel and shows what the panel
// reports (apply()): cells drawn pressed or normal, the hover title, menus, the entry drag, the
// registration dialog, repaints, the window's size and the shrunk window.
#include "launcher/gui/RancherForm.h"

#include "launcher/gui/LauncherPictures.h"
#include "launcher/gui/RancherDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace zuno
{

namespace
{

// Local files of a drop, in the order the drop delivers them.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

// --- What a panel step asks of the window ---------------------------------------------------------------

void RancherForm::apply(const PanelUpdate &update)
{
    if (update.restoreCell != 0)
        drawCell(update.restoreCell, update.restoreEntry, false, update.restoreLetsEventsRun);
    if (update.pressCell != 0) {
        drawCell(update.pressCell, update.pressEntry, true, false);
        QCoreApplication::processEvents();
    }
    if (update.pointerChanged) {
        if (panelMousePointer() == LauncherPanel::CarryPointer)
            Picture1->setCursor(QCursor(LauncherPictures::Image2(), 4, 4));
        else
            Picture1->unsetCursor();
    }
    followIdleTimer();
    if (update.beginDrag)
        beginPanelDrag();
    showHoverTitle(update);
    if (update.closeDialog && m_rancherDialog)
        m_rancherDialog->unload();
    if (update.fitPanel)
        FitPanel();
    if (update.repaint)
        Form_Paint();
    if (update.menu == PanelMenu::Entry)
        showMenu(mnuMain);
    else if (update.menu == PanelMenu::Main)
        showMenu(mnuIconMain);
    if (update.openDialog)
        openRancherDialog(*update.openDialog);
    if (update.shrink == PanelShrink::ToTaskbar) {
        showMinimized();
    } else if (update.shrink == PanelShrink::ToPicture) {
        Image1->show();
        Image1->raise();
        Picture1->hide();
        applyWindowSize();
    }
}

// A cell's face and its entry's icon (or the no-icon picture for an entry without one); pressed,
// the face is the pressed one and the icon sits 4 pixels further right and down.
void RancherForm::drawCell(int cell, int entry, bool pressed, bool letEventsRun)
{
    const QPoint face = m_panel.facePosition(cell);
    Picture1->drawPicture(pressed ? LauncherPictures::ImageList2_3() : LauncherPictures::ImageList2_1(), face.x(),
                          face.y());
    if (letEventsRun)
        QCoreApplication::processEvents();
    if (entry > model().entryCount())
        return;
    const QPoint icon = m_panel.iconPosition(cell) + (pressed ? QPoint(4, 4) : QPoint(0, 0));
    const QIcon handle = IconHandle(entry);
    if (!handle.isNull())
        Picture1->drawIcon(handle, icon.x(), icon.y());
    else if (!model().entry(entry).Title.isEmpty())
        Picture1->drawPicture(LauncherPictures::ImageList1(), icon.x(), icon.y());
    if (letEventsRun)
        QCoreApplication::processEvents();
}

void RancherForm::showHoverTitle(const PanelUpdate &update)
{
    if (update.hover == HoverTitle::Hide) {
        TitleLabel->hide();
    } else if (update.hover == HoverTitle::Show) {
        TitleLabel->setText(update.hoverText);
        TitleLabel->adjustSize();
        TitleLabel->move(Picture1->mapTo(this, update.hoverAt));
        TitleLabel->show();
        TitleLabel->raise();
    }
}

void RancherForm::showMenu(QMenu *menu)
{
    m_platform.popupMenu(*menu, QCursor::pos());
}

// The entry being moved leaves the panel as a drag; dropped on the panel it comes back through
// Picture1_DragDrop.
void RancherForm::beginPanelDrag()
{
    auto *drag = new QDrag(Picture1);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-zuno-entry"), QByteArray::number(m_panel.state().DragSource));
    drag->setMimeData(data);
    drag->setPixmap(LauncherPictures::Image2());
    drag->setHotSpot(QPoint(16, 16));
    m_platform.runDrag(*drag, Qt::MoveAction, Qt::IgnoreAction);
}

// --- Press, move, release, double click ----------------------------------------------------------------

void RancherForm::Picture1_MouseDown(int button, int, int x, int y)
{
    apply(m_panel.mouseDown(button, x, y));
}

void RancherForm::Picture1_MouseMove(int button, int, int x, int y)
{
    apply(m_panel.mouseMove(button, x, y));
}

void RancherForm::Picture1_MouseUp(int button, int, int x, int y)
{
    apply(m_panel.releasePressedCell());
    apply(m_panel.mouseUp(button, x, y));
}

void RancherForm::Picture1_DblClick()
{
    m_panel.doubleClick();
}

// --- Drops ---------------------------------------------------------------------------------------------

void RancherForm::Picture1_DragDrop(QWidget *source, int x, int y)
{
    auto *panel = dynamic_cast<PanelPicture *>(source);
    apply(m_panel.entryDropped(panel && panel->Tag == QLatin1String("IconMove"), x, y));
}

void RancherForm::Picture1_OLEDragOver(const QMimeData *, int &, int, int, int, int, int state)
{
    Form_OLEDragOver();
    if (state == DragEnter)
        m_panel.dragEntered();
    else if (state == DragLeave)
        m_panel.dragLeft();
    followIdleTimer();
}

void RancherForm::Picture1_OLEDragDrop(const QMimeData *data, int &, int, int, int x, int y)
{
    apply(m_panel.filesDropped(droppedFiles(data), x, y));
}

} // namespace zuno
