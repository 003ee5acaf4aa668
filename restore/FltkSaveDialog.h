#pragma once

#include <optional>
#include <string>

// The save dialog as a plain window: one input box holding the whole path (folder + "/" + the offered
// name, all selected, so that a typed or pasted path replaces it), a 参照… button that opens the
// toolkit's file chooser on the box's folder and puts its choice into the box, OK and キャンセル.
// Returns the box's text on OK (or Return), nothing on Cancel, Escape or closing the window.
std::optional<std::string> showFltkSaveDialog(const std::string &title, const std::string &folder,
                                              const std::string &presetName);
