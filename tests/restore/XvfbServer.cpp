#include "XvfbServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

XvfbServer::XvfbServer()
{
    int numberPipe[2];
    if (::pipe(numberPipe) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(numberPipe[0]);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(numberPipe[1]);
        // -noreset: a server that resets when its last client leaves refuses connections meanwhile,
        // and a test that starts the program again right after it ended would meet that.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(numberPipe[1]);
    // Xvfb writes the number and the line end separately and then closes its end; closing ours
    // before that would kill it with a broken pipe.
    std::string number;
    char buffer[32];
    for (ssize_t n; (n = ::read(numberPipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0)
            number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(numberPipe[0]);
    if (number.empty())
        return;
    // The number can come before the server takes connections: wait until a client gets in.
    const std::string display = ":" + std::to_string(std::atoi(number.c_str()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (std::system(("DISPLAY=" + display + " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0) {
            m_display = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}
