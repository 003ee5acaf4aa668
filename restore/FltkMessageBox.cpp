/*
 * Builds and runs one message box. It measures the text, sizes the window around the text, the
 * optional icon and one or two buttons, and runs it through FltkDialogWindow. PlainText draws the
 * text itself, so '@' and '&' are not read as label symbols, and addIcon adds the coloured round
 * sign.
 */
#include "FltkMessageBox.h"

#include "FltkDialogWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <algorithm>

// Xlib's None would stand in for BoxIcon::None.
#undef None

namespace
{

constexpr int Margin = 16;
constexpr int IconSize = 40;
constexpr int ButtonWidth = 96;
constexpr int ButtonHeight = 28;
constexpr int ButtonGap = 10;
constexpr int TextSize = 14;

// The text as it is: unlike a widget label, "@" and "&" in a path or a piece name are plain characters.
class PlainText : public Fl_Widget
{
  public:
    PlainText(int x, int y, int w, int h, std::string text) : Fl_Widget(x, y, w, h), m_text(std::move(text)) {}

    void draw() override
    {
        fl_font(FL_HELVETICA, TextSize);
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(m_text.c_str(), x(), y(), w(), h(),
                FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP, nullptr, 0);
    }

  private:
    std::string m_text;
};

// The sign of a box that has one, drawn like the system's: a round sign with a white mark.
void addIcon(BoxIcon icon, int x, int y)
{
    // With no icon nothing is added, and the text starts at the margin (see textX).
    if (icon == BoxIcon::None)
        return;
    auto *sign = new Fl_Box(FL_OVAL_BOX, x, y, IconSize, IconSize, nullptr);
    sign->labelcolor(FL_WHITE);
    sign->labelfont(FL_HELVETICA_BOLD);
    sign->labelsize(26);
    switch (icon) {
    case BoxIcon::Error:
        sign->color(fl_rgb_color(0xd0, 0x10, 0x10));
        sign->label("×");
        break;
    case BoxIcon::Question:
        sign->color(fl_rgb_color(0x20, 0x50, 0xc0));
        sign->label("?");
        break;
    case BoxIcon::Information:
    case BoxIcon::None:
        sign->color(fl_rgb_color(0x20, 0x50, 0xc0));
        sign->label("i");
        break;
    }
}

} // namespace

int showFltkMessageBox(const std::string &text, const std::string &title, BoxButtons buttons, BoxIcon icon)
{
    int textWidth = 0;
    int textHeight = 0;
    fl_font(FL_HELVETICA, TextSize);
    // A width of 0 asks fl_measure for the unwrapped size of the text, which breaks only at '\n'.
    fl_measure(text.c_str(), textWidth, textHeight, 0);
    // A long path must not make a box wider than the screen: wrap it (at blanks) within three quarters.
    const int widest = std::max(300, Fl::w() * 3 / 4 - 3 * Margin - IconSize);
    if (textWidth > widest) {
        textWidth = widest;
        textHeight = 0;
        // With the width set, measuring again wraps the text to it and gives the wrapped height; a
        // word longer than the width can still report more, hence the min.
        fl_measure(text.c_str(), textWidth, textHeight, 0);
        textWidth = std::min(textWidth, widest);
    }

    const int buttonCount = buttons == BoxButtons::OkCancel ? 2 : 1;
    const int buttonsWidth = buttonCount * ButtonWidth + (buttonCount - 1) * ButtonGap;
    const int textX = Margin + (icon == BoxIcon::None ? 0 : IconSize + Margin);
    // 260 is the least width; an OK/Cancel box alone needs 2*96 + 10 + 32 = 234.
    const int width = std::max({textX + textWidth + Margin, buttonsWidth + 2 * Margin, 260});
    const int topHeight = std::max(textHeight, icon == BoxIcon::None ? 0 : IconSize);
    const int height = Margin + topHeight + Margin + ButtonHeight + Margin;

    FltkDialogWindow window(width, height, title.c_str());
    addIcon(icon, Margin, Margin);
    // Text shorter than the 40-pixel icon is centred against it vertically.
    new PlainText(textX, Margin + std::max(0, (topHeight - textHeight) / 2), textWidth, textHeight, text);

    const int buttonY = height - Margin - ButtonHeight;
    int buttonX = (width - buttonsWidth) / 2;
    auto *ok = new Fl_Return_Button(buttonX, buttonY, ButtonWidth, ButtonHeight, fl_ok);
    // The window's address is the callback data; the window outlives its buttons, which it owns
    // and deletes when it goes out of scope.
    ok->callback([](Fl_Widget *, void *w) { static_cast<FltkDialogWindow *>(w)->finish(BoxOk); }, &window);
    if (buttons == BoxButtons::OkCancel) {
        buttonX += ButtonWidth + ButtonGap;
        auto *cancel = new Fl_Button(buttonX, buttonY, ButtonWidth, ButtonHeight, fl_cancel);
        cancel->callback([](Fl_Widget *, void *w) { static_cast<FltkDialogWindow *>(w)->finish(BoxCancel); }, &window);
    }
    window.end();
    // Closing an OK-only box answers BoxOk, so a one-button box cannot be cancelled.
    return window.run(buttons == BoxButtons::OkCancel ? BoxCancel : BoxOk);
}
