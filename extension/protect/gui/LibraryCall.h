#pragma once
// A long library call that keeps the windows alive: the call runs on a worker thread while the UI
// thread serves events (repaints, Form4), with the given windows disabled so that nothing else
// starts meanwhile. The library's disk prompt, asked on the worker thread, comes back to the UI
// thread as a real box through the platform and blocks the worker until it is answered.

#include "extension/protect/core/KorvalLibrary.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace zuno
{

class Platform;

class LibraryCall
{
  public:
    // While this object lives the library's prompts are asked through `platform`.
    explicit LibraryCall(Platform &platform);
    ~LibraryCall();
    LibraryCall(const LibraryCall &) = delete;
    LibraryCall &operator=(const LibraryCall &) = delete;

    // Runs `work` on a worker thread and returns its result when it is done; the windows are
    // disabled meanwhile and enabled again afterwards.
    std::optional<int32_t> run(const QList<QWidget *> &windowsToDisable,
                               const std::function<std::optional<int32_t>()> &work);

  private:
    Platform &m_platform;
};

} // namespace zuno
