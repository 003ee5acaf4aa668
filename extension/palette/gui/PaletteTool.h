#pragma once
// A tool behind one or more palette buttons. The palette owns one instance of each tool listed in
// paletteToolRows() and routes its buttons' drops, clicks and other events to it, so a new tool is a
// new class and a row in that table, not an edit of the palette window.
//
// Tools reach the palette's shared state through the window: its platform, settings, idle timer,
// program and data folders, sound, screen centre and AbortRequested.

#include "extension/palette/core/PaletteButtons.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace zuno
{

class ExpandForm;

class PaletteTool
{
  public:
    explicit PaletteTool(ExpandForm &palette) : m_palette(palette) {}
    virtual ~PaletteTool() = default;
    PaletteTool(const PaletteTool &) = delete;
    PaletteTool &operator=(const PaletteTool &) = delete;

    // Local files and folders dropped on one of the tool's buttons, in the drop's order.
    virtual void drop(PaletteButton button, const QStringList &paths);
    // A click on one of the tool's click buttons, after the pressed look and the command sound.
    virtual void click(PaletteButton button);
    // Any other event of one of the tool's button images (presses and moves that start a drag, right
    // clicks that pop a menu up). Return true when the tool has handled it.
    virtual bool buttonEvent(PaletteButton button, QEvent *event);

  protected:
    ExpandForm &palette() { return m_palette; }

  private:
    ExpandForm &m_palette;
};

// One row of the tool table: the buttons a tool serves and how to make it.
struct PaletteToolRow {
    std::vector<PaletteButton> buttons;
    std::function<std::unique_ptr<PaletteTool>(ExpandForm &)> make;
};

// The tools of the palette (PaletteToolTable.cpp).
const std::vector<PaletteToolRow> &paletteToolRows();

} // namespace zuno
