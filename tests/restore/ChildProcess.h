#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ChildResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string output; // everything it wrote on stdout
};

// Runs program in workingFolder without any display (DISPLAY and WAYLAND_DISPLAY removed), with input
// on its stdin (then end of input), and waits for it. extraEnvironment holds "NAME=value" entries that
// are added or replace the inherited ones; argv0 replaces the program's own first argument when given.
ChildResult runChild(const std::string &program, const std::string &workingFolder, const std::string &input,
                     const std::vector<std::string> &extraEnvironment = {}, const std::string &argv0 = {});

// The same child kept running with its stdin open, for tests that act while it waits for an answer.
class RunningChild
{
  public:
    RunningChild(const std::string &program, const std::string &workingFolder,
                 const std::vector<std::string> &extraEnvironment = {}, const std::string &argv0 = {});
    ~RunningChild(); // kills the child when it is still running
    RunningChild(const RunningChild &) = delete;
    RunningChild &operator=(const RunningChild &) = delete;

    void send(const std::string &input);
    void closeInput();
    // Reads stdout until it ends with text (true) or the child closes it / ten seconds pass (false).
    bool readUntil(const std::string &text);
    const std::string &output() const { return m_output; }
    void signal(int signalNumber);
    // Reads the rest of stdout and waits; the ChildResult's exit code, or -(signal) when killed by one.
    ChildResult wait();

  private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_outputFd = -1;
    std::string m_output;
};
