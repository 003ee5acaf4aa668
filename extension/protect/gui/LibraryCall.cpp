#include "extension/protect/gui/LibraryCall.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace zuno
{

namespace
{

// One worker for the life of the process: the library's large buffers then come from memory the
// thread has used before instead of fresh pages at every call.
QThreadPool &workerPool()
{
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        created->setExpiryTimeout(-1);
        return created;
    }();
    return *pool;
}

} // namespace

LibraryCall::LibraryCall(Platform &platform) : m_platform(platform)
{
    KorvalLibrary::setPromptResponder([this](const QString &text, const QString &title, int32_t style) {
        const auto ask = [&] { return answerCode(m_platform.messageBox(text, static_cast<MsgStyle>(style), title)); };
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            return static_cast<int32_t>(ask());
        int answer = answerCode(MsgAnswer::Cancel);
        // The box belongs to the UI thread; the worker waits for the person's answer.
        QMetaObject::invokeMethod(
            app, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
        return static_cast<int32_t>(answer);
    });
}

LibraryCall::~LibraryCall()
{
    KorvalLibrary::setPromptResponder({});
}

std::optional<int32_t> LibraryCall::run(const QList<QWidget *> &windowsToDisable,
                                        const std::function<std::optional<int32_t>()> &work)
{
    QList<QPointer<QWidget>> disabled;
    for (QWidget *window : windowsToDisable) {
        if (window && window->isEnabled()) {
            window->setEnabled(false);
            disabled.append(window);
        }
    }

    std::optional<int32_t> result;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        result = work();
        done = true;
        // Wakes the window thread if it waits for events.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    // Served by hand rather than by a nested event loop, which would return early (and leave the
    // worker waiting on a prompt nobody answers) once the application is asked to quit.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();

    for (const QPointer<QWidget> &window : disabled) {
        if (window)
            window->setEnabled(true);
    }
    return result;
}

} // namespace zuno
