// The only user interface of the library: the disk prompt of the splitting engine. The host program
// installs its own message box through KorvalSetPromptHandler; without one the prompt goes to the
// terminal, or is answered Cancel when there is no terminal, so a split never hangs unseen.
#pragma once

#include "korval.h"

#include <cstdint>
#include <cstdio>

namespace korval
{

constexpr int32_t kAnswerOk = 1;
constexpr int32_t kAnswerCancel = 2;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;

void setPromptHandler(KorvalPromptHandler handler);

// Asks the installed handler (or the default one).
int32_t prompt(const char *text, const char *title, int32_t style);

// The default: shows the box on out and reads the answer from in, a line at a time. Enter alone takes
// the first button (OK, Yes); "c"/"cancel" answers Cancel and "n"/"no" No; the end of input cancels.
int32_t terminalPrompt(const char *text, const char *title, int32_t style, std::FILE *in, std::FILE *out);

} // namespace korval
