#pragma once

#include "RestoreBoxes.h"

// The boxes as real dialog windows (FLTK): message boxes of our own, centred on the screen with an
// icon only where the box has one, and a save dialog with a plain path box whose 参照… button opens
// FLTK's own file chooser. A Japanese font is chosen by name, since FLTK does not fall back to
// another font for missing glyphs.
class FltkBoxes : public RestoreBoxes
{
  public:
    // display: an open X display (Display*) the windows use; FltkBoxes takes it over.
    explicit FltkBoxes(void *display);

    int messageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon) override;
    std::optional<std::string> saveDialog(const std::string &title, const std::string &folder,
                                          const std::string &presetName) override;
};
