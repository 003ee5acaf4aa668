#pragma once
// Real Qt events on the palette's button images, as a person's drops and mouse moves arrive.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace zuno::test
{

// A drag that enters `widget` at `at` and is dropped there, as the window system delivers it. False
// when the widget refused the drag or the drop.
inline bool dragAndDrop(QWidget *widget, const QMimeData *mime, QPoint at = QPoint(5, 5))
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// Drags local files onto a widget and drops them there; true when the widget took the drop.
inline bool dropFiles(QWidget *target, const QStringList &paths)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    mime.setUrls(urls);
    return dragAndDrop(target, &mime, QPoint(8, 8));
}

// A mouse move over a widget with the given buttons held.
inline void moveMouse(QWidget *widget, const QPoint &pos, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace zuno::test
