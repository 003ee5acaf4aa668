/*
 * Works out whether to set QT_QPA_PLATFORM, and to what, so that Qt tries X11 before Wayland.
 */
#include "platform/DisplayPlatform.h"

#include <QtGlobal>

namespace zuno
{

QByteArray chosenQtPlatform(const QByteArray &userChoice, const QByteArray &waylandDisplay,
                            const QByteArray &x11Display)
{
    // The value is set only when the user left QT_QPA_PLATFORM empty and both WAYLAND_DISPLAY and
    // DISPLAY are non-empty.
    if (!userChoice.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void preferX11UnderWayland()
{
    const QByteArray chosen =
        chosenQtPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", chosen);
}

} // namespace zuno
