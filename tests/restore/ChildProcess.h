#pragma once

#include <string>
#include <vector>

struct ChildResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string output; // everything it wrote on stdout
};

// Runs program in workingFolder without any display (DISPLAY and WAYLAND_DISPLAY removed), with input
// on its stdin (then end of input), and waits for it. extraEnvironment holds "NAME=value" entries;
// argv0 replaces the program's own first argument when given.
ChildResult runChild(const std::string &program, const std::string &workingFolder, const std::string &input,
                     const std::vector<std::string> &extraEnvironment = {}, const std::string &argv0 = {});
