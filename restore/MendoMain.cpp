/*
 * Picks the restore program's boxes, as windows or on the terminal, and runs RestoreProgram with
 * its own path and the current folder.
 */
#include "MendoMain.h"

#include "FltkBoxes.h"
#include "RestoreProgram.h"
#include "TerminalBoxes.h"

#include <X11/Xlib.h>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

std::string ownPath(const char *argv0)
{
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL; the length it returns bounds the string.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0)
        return std::string(buffer, static_cast<std::size_t>(length));
    // When /proc gives no answer, argv0 is resolved, or else used as it stands.
    if (argv0 && ::realpath(argv0, buffer))
        return buffer;
    return argv0 ? argv0 : "";
}

std::string currentFolder()
{
    char buffer[PATH_MAX];
    // If the working folder cannot be read, "." keeps relative paths relative to it.
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// A display that cannot be opened would make the window toolkit end the program; test it first.
Display *openDisplay()
{
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    // Without either variable no window can come up, so the terminal is used; with only
    // WAYLAND_DISPLAY set, XOpenDisplay still decides.
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return nullptr;
    return XOpenDisplay(nullptr);
}

} // namespace

int runMendo(const char *argv0, DiskSpace &disk, BufferAllocator &allocator, bool kernelCopy)
{
    std::unique_ptr<RestoreBoxes> boxes;
    if (Display *display = openDisplay())
        boxes = std::make_unique<FltkBoxes>(display);
    else
        boxes = std::make_unique<TerminalBoxes>(std::cin, std::cout);
    RestoreProgram program(*boxes, disk, allocator, kernelCopy);
    return program.run(ownPath(argv0), currentFolder());
}
