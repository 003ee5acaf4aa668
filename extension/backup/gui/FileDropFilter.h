#pragma once
// Routes the file drags of one widget to a window's handlers: a drag that carries URLs is taken,
// its entering is announced, and its drop is handed over with its data. Used for the backup
// window's list and destination area, whose own widgets would otherwise take the drop as text.

#include <QObject>

#include <functional>

class QMimeData;

namespace zuno
{

class FileDropFilter : public QObject
{
  public:
    using EnterHandler = std::function<void()>;
    using DropHandler = std::function<void(const QMimeData *)>;

    // Watches `target` (for item views, their viewport); `onEnter` may be empty.
    FileDropFilter(QObject *target, EnterHandler onEnter, DropHandler onDrop);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    EnterHandler m_onEnter;
    DropHandler m_onDrop;
};

} // namespace zuno
