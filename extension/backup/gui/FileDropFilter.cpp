/*
 * Handles the drag events of one watched widget. An entering drag first calls the optional enter
 * handler, entering and moving drags are answered by answerFileDrag, and a drop is accepted and
 * its data passed to the drop handler.
 */
#include "extension/backup/gui/FileDropFilter.h"

#include "extension/palette/gui/FileDrag.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace zuno
{

FileDropFilter::FileDropFilter(QObject *target, EnterHandler onEnter, DropHandler onDrop)
    : QObject(target), m_onEnter(std::move(onEnter)), m_onDrop(std::move(onDrop))
{
    target->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        if (m_onEnter)
            m_onEnter();
        answerFileDrag(static_cast<QDragEnterEvent *>(event));
        // Returning true keeps the widget's own drag handling from running.
        return true;
    }
    case QEvent::DragMove:
        answerFileDrag(static_cast<QDragMoveEvent *>(event));
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        drop->acceptProposedAction();
        m_onDrop(drop->mimeData());
        return true;
    }
    default:
        return false;
    }
}

} // namespace zuno
