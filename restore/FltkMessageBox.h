#pragma once

#include "RestoreBoxes.h"

#include <string>

// One message box as a window of its own: the text (lines broken at '\n'), the title, the buttons
// and an icon only when the box has one (the critical-stop, question or information sign), centred
// on the screen. Return answers OK; Escape and the close button answer Cancel (OK for an OK box).
int showFltkMessageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon);
