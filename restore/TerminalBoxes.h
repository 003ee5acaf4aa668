#pragma once

#include "RestoreBoxes.h"

#include <iosfwd>

// The boxes on a terminal, for machines without a display and for scripts. The protocol:
//  - a message box prints its title on one line, its text line by line, then "[OK]" or "[OK/Cancel]"
//    on a line of its own, and reads one line: empty, "1", "ok" or "y" is OK; "2", "c", "cancel" or
//    "n" is Cancel (letters in either case); end of input is Cancel. Any other answer prints the
//    prompt again. An OK box takes any line (or end of input) as OK.
//  - the save dialog prints its title and the preset name on one line each and reads the path as
//    one line; an empty line or end of input cancels.
class TerminalBoxes : public RestoreBoxes
{
  public:
    TerminalBoxes(std::istream &in, std::ostream &out);

    int messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon) override;
    std::optional<std::string> saveDialog(const std::string &title, const std::string &folder,
                                          const std::string &presetName) override;

    // The answer a line stands for: BoxOk, BoxCancel, or 0 when the line means neither.
    static int answerOf(const std::string &line);

  private:
    bool readLine(std::string &line);

    std::istream &m_in;
    std::ostream &m_out;
};
