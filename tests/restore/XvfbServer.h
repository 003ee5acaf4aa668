#pragma once

#include <string>
#include <sys/types.h>

// A private X server (Xvfb, 1024x768, no window manager) on a free display number, stopped when the
// object goes away. display() is empty when the server did not start or takes no connections.
class XvfbServer
{
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    const std::string &display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};
