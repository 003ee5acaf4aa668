#include "extension/backup/gui/FileDropFilter.h"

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
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (m_onEnter)
            m_onEnter();
        if (drag->mimeData() && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData() && drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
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
