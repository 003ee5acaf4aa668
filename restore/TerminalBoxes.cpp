/*
 * Plays the boxes and the save dialog on a terminal: each prints its title and text, then reads
 * answers line by line from the given stream. The icon and the offered folder are not shown.
 */
#include "TerminalBoxes.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

TerminalBoxes::TerminalBoxes(std::istream &in, std::ostream &out) : m_in(in), m_out(out) {}

int TerminalBoxes::messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon)
{
    m_out << title << '\n' << text << '\n';
    const char *prompt = buttons == BoxButtons::Ok ? "[OK]" : "[OK/Cancel]";
    for (;;) {
        m_out << prompt << '\n';
        m_out.flush();
        std::string line;
        // At end of input an OK box returns BoxOk and an OK/Cancel box BoxCancel, so closed input
        // never agrees to a question.
        if (!readLine(line))
            return buttons == BoxButtons::Ok ? BoxOk : BoxCancel;
        if (buttons == BoxButtons::Ok)
            return BoxOk;
        // An unrecognised word gives 0, and the prompt is printed again.
        if (int answer = answerOf(line))
            return answer;
    }
}

std::optional<std::string> TerminalBoxes::saveDialog(const std::string &title, const std::string &,
                                                     const std::string &presetName)
{
    m_out << title << '\n' << presetName << '\n';
    m_out.flush();
    std::string line;
    // An empty line cancels, just like end of input.
    if (!readLine(line) || line.empty())
        return std::nullopt;
    return line;
}

int TerminalBoxes::answerOf(const std::string &line)
{
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t");
    std::string word = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Trimmed and lower-cased, so " OK " and "Y" both answer OK; an empty line does too.
    if (word.empty() || word == "1" || word == "ok" || word == "y")
        return BoxOk;
    if (word == "2" || word == "c" || word == "cancel" || word == "n")
        return BoxCancel;
    return 0;
}

bool TerminalBoxes::readLine(std::string &line)
{
    if (!std::getline(m_in, line))
        return false;
    // A script may end its lines with CR LF.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}
