/*
 * Runs a program as a child process with pipes on its standard input and output, so tests can
 * script answers and read what it prints. RunningChild forks and execs in its constructor, send
 * writes input, readUntil waits up to ten seconds for output ending in a given text, and wait
 * closes the input, drains the output and reaps the child. The destructor kills and reaps a child
 * that was never waited for. runChild does the whole sequence in one call and turns any death by
 * signal into -1.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

bool overridden(const char *entry, const std::vector<std::string> &extra)
{
    for (const auto &e : extra) {
        const auto equals = e.find('=');
        if (std::strncmp(entry, e.c_str(), equals + 1) == 0)
            return true;
    }
    return false;
}

} // namespace

RunningChild::RunningChild(const std::string &program, const std::string &workingFolder,
                           const std::vector<std::string> &extraEnvironment, const std::string &argv0)
{
    std::vector<std::string> environment;
    // DISPLAY and WAYLAND_DISPLAY are dropped unless the extra list sets them again; variables the
    // extra list sets are dropped here and appended at the end, so each appears once.
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            !overridden(*e, extraEnvironment))
            environment.emplace_back(*e);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
    // envp points into environment's strings, which stay alive in this scope until execve has run.
    std::vector<char *> envp;
    for (auto &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // argv[0] is argv0 when one is given, otherwise the program path.
    std::string first = argv0.empty() ? program : argv0;
    char *argv[] = {first.data(), nullptr};

    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
        throw std::runtime_error("pipe failed");
    // The child may end before it read all of its input.
    std::signal(SIGPIPE, SIG_IGN);

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[0]);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(fromChild[1]);
        // A failed chdir exits with 126 and a failed execve with 127, and the caller sees those
        // codes from wait.
        if (::chdir(workingFolder.c_str()) != 0)
            ::_exit(126);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_input = toChild[1];
    m_outputFd = fromChild[0];
}

RunningChild::~RunningChild()
{
    // A child still running when the object ends is killed and reaped so that no zombie stays
    // behind; after wait, m_pid is -1 and this step is skipped.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    closeInput();
    if (m_outputFd >= 0)
        ::close(m_outputFd);
}

void RunningChild::send(const std::string &input)
{
    // The scripted answers are far below the pipe's capacity, so writing them all cannot block.
    std::size_t sent = 0;
    // A failed or zero-length write stops sending, and the rest of the input is dropped without
    // notice.
    while (m_input >= 0 && sent < input.size()) {
        const ssize_t n = ::write(m_input, input.data() + sent, input.size() - sent);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
}

void RunningChild::closeInput()
{
    if (m_input >= 0) {
        ::close(m_input);
        // Setting -1 lets closeInput be called again harmlessly and makes send write nothing
        // afterwards.
        m_input = -1;
    }
}

bool RunningChild::readUntil(const std::string &text)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Loops until the collected output ends with text; output gathered by earlier calls counts
    // too, since m_output is never cleared.
    while (m_output.size() < text.size() || m_output.compare(m_output.size() - text.size(), text.size(), text) != 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{m_outputFd, POLLIN, 0};
        // A poll timeout or error just goes round again, where the deadline check ends the wait.
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(m_outputFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or a read error means the text never arrived.
        if (n <= 0)
            return false;
        m_output.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void RunningChild::signal(int signalNumber)
{
    if (m_pid > 0)
        ::kill(m_pid, signalNumber);
}

ChildResult RunningChild::wait()
{
    // Closing the input first lets a child reading stdin see end of file, so draining the output
    // cannot hang while the child waits for more input.
    closeInput();
    ChildResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_outputFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        m_output.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    // A normal exit gives its exit code and a death by signal gives the negated signal number, for
    // example -9 for SIGKILL; otherwise exitCode stays as ChildResult set it.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = -WTERMSIG(status);
    // The result holds all output, including what readUntil read earlier.
    result.output = m_output;
    return result;
}

ChildResult runChild(const std::string &program, const std::string &workingFolder, const std::string &input,
                     const std::vector<std::string> &extraEnvironment, const std::string &argv0)
{
    RunningChild child(program, workingFolder, extraEnvironment, argv0);
    child.send(input);
    child.closeInput();
    ChildResult result = child.wait();
    // A child killed by a signal did not exit normally.
    if (result.exitCode < 0)
        result.exitCode = -1;
    return result;
}
