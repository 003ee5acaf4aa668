/*
 * Keeps the panel's pixels in an off-screen RGB32 image. Drawing goes into the image, and the
 * widget only copies the requested part of it to the screen. Between beginBatch and endBatch one
 * painter stays open and the changed areas are merged into one rectangle, repainted at the end;
 * outside a batch each draw asks for its own repaint. A resize keeps the old pixels at the
 * top-left and fills the new space with the panel colour.
 */
#include "launcher/gui/PanelPicture.h"

#include "launcher/gui/LauncherPictures.h"

#include <QPainter>
#include <QResizeEvent>

namespace zuno
{

PanelPicture::PanelPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // The canvas covers every pixel, so Qt need not erase the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // movement without a button shows titles and restarts the idle timer
    setAcceptDrops(true);
    // A 1 x 1 canvas until the first resize, so the image is never null.
    m_canvas = QImage(1, 1, QImage::Format_RGB32);
    m_canvas.fill(LauncherPictures::panelBackground());
}

void PanelPicture::clearPicture()
{
    m_canvas.fill(LauncherPictures::panelBackground());
    update();
}

void PanelPicture::beginBatch()
{
    // A second beginBatch keeps the painter that is already open.
    if (!m_batch)
        m_batch = std::make_unique<QPainter>(&m_canvas);
}

void PanelPicture::endBatch()
{
    // Destroying the painter ends it, so the canvas is complete before the merged area is
    // repainted.
    m_batch.reset();
    if (!m_batchArea.isNull())
        update(m_batchArea);
    m_batchArea = QRect();
}

void PanelPicture::changed(const QRect &area)
{
    if (m_batch)
        m_batchArea |= area;
    else
        update(area);
}

void PanelPicture::drawPicture(const QPixmap &picture, int x, int y)
{
    if (m_batch) {
        m_batch->drawPixmap(x, y, picture);
    } else {
        QPainter p(&m_canvas);
        p.drawPixmap(x, y, picture);
    }
    changed(QRect(QPoint(x, y), picture.size()));
}

void PanelPicture::drawIcon(const QIcon &icon, int x, int y)
{
    if (icon.isNull())
        return;
    const int size = LauncherPictures::IconSize;
    const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
    const auto draw = [&](QPainter &p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRect(x, y, size, size), pixmap);
    };
    if (m_batch) {
        draw(*m_batch);
    } else {
        QPainter p(&m_canvas);
        draw(p);
    }
    changed(QRect(x, y, size, size));
}

void PanelPicture::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_canvas, event->rect());
}

void PanelPicture::resizeEvent(QResizeEvent *event)
{
    // Sizes below 1 x 1 are raised so the canvas never becomes a null image.
    const QSize size = event->size().expandedTo(QSize(1, 1));
    if (size != m_canvas.size()) {
        // The batch painter targets the old canvas, so it is ended, and its area repainted, before
        // the canvas is replaced.
        endBatch();
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(LauncherPictures::panelBackground());
        QPainter p(&canvas);
        p.drawImage(0, 0, m_canvas);
        p.end();
        m_canvas = canvas;
        emit resized();
    }
    QWidget::resizeEvent(event);
}

} // namespace zuno
