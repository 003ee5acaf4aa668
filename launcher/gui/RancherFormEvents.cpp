// Qt's events on the launcher window, its panel and its small picture, handed to the named handlers.
#include "launcher/gui/RancherForm.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace zuno
{

namespace
{

int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= RancherForm::LeftButton;
    if (buttons & Qt::RightButton)
        code |= RancherForm::RightButton;
    if (buttons & Qt::MiddleButton)
        code |= RancherForm::MiddleButton;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// Dropped data asks to be copied unless a handler refuses it.
constexpr int DropEffectNone = 0;
constexpr int DropEffectCopy = 1;

} // namespace

// --- Qt events into handlers ----------------------------------------------------------------------------

bool RancherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Picture1)
        return filterPanelEvent(event);
    if (watched == Image1)
        return filterImage1Event(event);
    return QWidget::eventFilter(watched, event);
}

bool RancherForm::filterPanelEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint && m_closeSplashOnPaint) {
        // Closed once this paint has reached the screen.
        m_closeSplashOnPaint = false;
        QTimer::singleShot(0, this, [this] { closeSplash(); });
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        Picture1_MouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        Picture1_MouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        Picture1_MouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonDblClick:
        Picture1_DblClick();
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(event);
        if (e->source()) { // the panel's own drag of an entry
            e->acceptProposedAction();
            return true;
        }
        int effect = DropEffectCopy;
        const QPoint p = e->position().toPoint();
        Picture1_OLEDragOver(e->mimeData(), effect, buttonCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y(),
                             event->type() == QEvent::DragEnter ? DragEnter : DragOver);
        if (effect == DropEffectNone) {
            e->ignore();
        } else {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        return true;
    }
    case QEvent::DragLeave: {
        int effect = DropEffectNone;
        Picture1_OLEDragOver(nullptr, effect, 0, 0, 0, 0, DragLeave);
        return true;
    }
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const QPoint p = e->position().toPoint();
        if (auto *source = qobject_cast<QWidget *>(e->source())) {
            Picture1_DragDrop(source, p.x(), p.y());
        } else {
            int effect = DropEffectCopy;
            Picture1_OLEDragDrop(e->mimeData(), effect, buttonCode(e->buttons()), shiftCode(e->modifiers()), p.x(),
                                 p.y());
        }
        e->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

bool RancherForm::filterImage1Event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (Image1->rect().contains(e->position().toPoint()))
            Image1_Click();
        return true;
    }
    case QEvent::DragEnter: {
        auto *e = static_cast<QDragEnterEvent *>(event);
        if (!e->source()) {
            int effect = DropEffectCopy;
            const QPoint p = e->position().toPoint();
            Image1_OLEDragOver(e->mimeData(), effect, buttonCode(e->buttons()), shiftCode(e->modifiers()), p.x(), p.y(),
                               DragEnter);
        }
        e->ignore();
        return true;
    }
    default:
        return false;
    }
}

void RancherForm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    closeSplash();
    event->accept();
}

void RancherForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & GridlessStates))
        return;
    // A maximise or full-screen request (a window manager's title bar or key, a taskbar's menu) is
    // undone. The window system may deliver the new size before the new state: the grid that size
    // gave is taken back. Sizes that arrive while the window manager settles are not followed.
    if (!m_undoingGridlessState) {
        const bool resizedJustBefore = m_lastGridResize.isValid() && m_lastGridResize.elapsed() < 1000;
        m_gridToKeep = resizedJustBefore ? m_gridBeforeResize : QSize(model().Columns, model().Rows);
    }
    m_lastGridResize.invalidate();
    m_undoingGridlessState = true;
    m_panel.restoreGrid(static_cast<int16_t>(m_gridToKeep.width()), static_cast<int16_t>(m_gridToKeep.height()));
    QTimer::singleShot(0, this, [this] {
        if (windowState() & GridlessStates)
            setWindowState(windowState() & ~GridlessStates);
    });
    QTimer::singleShot(400, this, [this] {
        m_undoingGridlessState = false;
        m_panel.restoreGrid(static_cast<int16_t>(m_gridToKeep.width()), static_cast<int16_t>(m_gridToKeep.height()));
        // The window manager has put the window back at its size before, or it gets the grid's size.
        FitPanel();
        Form_Paint();
    });
}

void RancherForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once, when start-up shows the window: a window restored from the taskbar stays where it is.
    if (m_framePosition && !event->spontaneous() && windowHandle()) {
        windowHandle()->setFramePosition(*m_framePosition);
        m_framePosition.reset();
    }
}

void RancherForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    paintVisibleCells();
}

void RancherForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The size of a maximised or full-screen window is not the user's choice of grid.
    if (m_applyingSize || m_undoingGridlessState || (windowState() & GridlessStates))
        return;
    const QSize grid(model().Columns, model().Rows);
    Form_Resize(QSize(width() + FrameWidth, height() + FrameHeight));
    if (grid != QSize(model().Columns, model().Rows)) {
        // A run of resizes (a drag of the frame) counts from the grid it started with.
        if (!m_lastGridResize.isValid() || m_lastGridResize.elapsed() >= 1000)
            m_gridBeforeResize = grid;
        m_lastGridResize.start();
    }
}

void RancherForm::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Form_MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), p.x(), p.y());
}

void RancherForm::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Form_MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), p.x(), p.y());
}

void RancherForm::dragEnterEvent(QDragEnterEvent *event)
{
    Form_OLEDragOver();
    event->ignore();
}

} // namespace zuno
