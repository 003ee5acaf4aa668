/*
 * Sends each prompt to the handler set with setPromptHandler, or else to defaultHandler, which
 * answers Cancel when stdin is no terminal and otherwise runs terminalPrompt on stdin and stderr.
 * terminalPrompt asks again until a line, squeezed by lowered, is an answer its buttons accept.
 */
#include "PromptHandler.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unistd.h>

namespace korval
{

namespace
{

KorvalPromptHandler g_handler = nullptr;

int32_t defaultHandler(const char *text, const char *title, int32_t style)
{
    if (!::isatty(STDIN_FILENO))
        return kAnswerCancel;
    return terminalPrompt(text, title, style, stdin, stderr);
}

// Drops every white-space character, inner ones too, and lowercases the rest: " Y e s\n" becomes
// "yes".
std::string lowered(const char *line)
{
    std::string word;
    for (const char *p = line; *p; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)))
            word += char(std::tolower(static_cast<unsigned char>(*p)));
    }
    return word;
}

} // namespace

void setPromptHandler(KorvalPromptHandler handler)
{
    g_handler = handler;
}

int32_t prompt(const char *text, const char *title, int32_t style)
{
    return g_handler ? g_handler(text, title, style) : defaultHandler(text, title, style);
}

int32_t terminalPrompt(const char *text, const char *title, int32_t style, std::FILE *in, std::FILE *out)
{
    // The low four bits pick the buttons: 4 means Yes/No, 1 OK/Cancel, anything else OK alone.
    const int buttons = style & 0x0F;
    const char *choices = buttons == 4   ? "[Enter/y = Yes, n = No]"
                          : buttons == 1 ? "[Enter = OK, c = Cancel]"
                                         : "[Enter = OK]";
    for (;;) {
        std::fprintf(out, "\n%s\n%s %s: ", title ? title : "", text ? text : "", choices);
        std::fflush(out);
        // A line longer than 255 characters is read in pieces, each judged as an answer of its
        // own.
        char line[256];
        // End of input or a read error answers No for Yes/No and Cancel otherwise.
        if (!std::fgets(line, sizeof line, in))
            return buttons == 4 ? kAnswerNo : kAnswerCancel;
        const std::string answer = lowered(line);
        if (buttons == 4) {
            if (answer.empty() || answer == "y" || answer == "yes")
                return kAnswerYes;
            if (answer == "n" || answer == "no")
                return kAnswerNo;
        } else if (buttons == 1) {
            if (answer.empty() || answer == "o" || answer == "ok")
                return kAnswerOk;
            if (answer == "c" || answer == "cancel")
                return kAnswerCancel;
        } else {
            return kAnswerOk;
        }
    }
}

} // namespace korval
