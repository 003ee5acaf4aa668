#pragma once

#include "RestoreBoxes.h"

// The boxes as real dialog windows (FLTK), with FLTK's own file chooser as the save dialog and a
// Japanese font chosen by name, since FLTK does not fall back to another font for missing glyphs.
class FltkBoxes : public RestoreBoxes
{
  public:
    // display: an open X display (Display*) the windows use; FltkBoxes takes it over.
    explicit FltkBoxes(void *display);

    int messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon) override;
    std::optional<std::string> saveDialog(const std::string &title, const std::string &folder,
                                          const std::string &presetName) override;
};
