#pragma once
// The palette's buttons: their names, where they sit, what the window caption says while the mouse
// is over them and how they take part in the common button behaviour. The table is the one place
// these facts live; the window and the tests read it.

#include <QString>

#include <array>

namespace zuno
{

enum class PaletteButton {
    ranch,
    backup,
    dragstok,   // the drag stock, empty state (on top)
    DragStockP, // the drag stock, loaded state (under dragstok)
    Ango,
    sepalate,
    Sysinfo,
    CopyAndRename,
    FFVolume,
    Warp,
    ShortCut,
    MyOption,
    Myhelp,
};

struct PaletteButtonInfo {
    PaletteButton id;
    const char *name;        // control name
    const char *pressedName; // the pressed image under a click button; nullptr when it has none
    int designLeftTwips;     // Left inside Picture1
    QString hoverCaption;
    bool resetsIdle;  // moving over it counts as activity
    bool isClick;     // pressed image on mouse down, action on release
    bool acceptsDrop; // a drop target; a drag entering it activates the palette
};

inline const QString RestingCaption = QStringLiteral("ズノﾗﾝﾁｬｰ拡張機能");

const std::array<PaletteButtonInfo, 13> &paletteButtons();
const PaletteButtonInfo &paletteButton(PaletteButton id);

// A drag entering a drop button activates the palette; the loaded drag stock has no such handler.
inline bool activatesOnDragEnter(PaletteButton id)
{
    return paletteButton(id).acceptsDrop && id != PaletteButton::DragStockP;
}

// Geometry shared by all buttons, in twips (converted with the screen's twips per pixel).
namespace PaletteGeometry
{
constexpr int ButtonSizeTwips = 480;
constexpr int ButtonTopTwips = 30;
constexpr int Picture1WidthTwips = 6180;
constexpr int Picture1HeightTwips = 555;
} // namespace PaletteGeometry

} // namespace zuno
