#pragma once
// The programs place their windows at absolute positions and keep them on top, which Wayland does
// not allow clients to do. In a Wayland session with an X server (XWayland) they therefore ask Qt
// for its X11 platform, falling back to Wayland, unless the user chose a platform with
// QT_QPA_PLATFORM.

#include <QByteArray>

namespace zuno
{

// The value for QT_QPA_PLATFORM given the session's variables; empty = leave Qt's own choice.
QByteArray chosenQtPlatform(const QByteArray &userChoice, const QByteArray &waylandDisplay,
                            const QByteArray &x11Display);

// Applies chosenQtPlatform() to this process's environment. Call before the QApplication exists.
void preferX11UnderWayland();

} // namespace zuno
