#pragma once
// The programs' windows as the desktop tests find them (title, class, dialog or not) and the places a
// person points at in them: launcher cells and the palette's buttons, in window pixels.

#include "XSession.h"
#include "extension/palette/core/PaletteButtons.h"

#include <QPoint>
#include <QString>

namespace zuno::test
{

namespace launcher
{

inline WindowQuery panel(int firstShown = 1)
{
    return {QStringLiteral("( %1 )  ZunoRancher").arg(firstShown), {}, QStringLiteral("zunorun"), false};
}

inline WindowQuery box(const QString &title)
{
    return {title, {}, QStringLiteral("zunorun"), true};
}

// The main menu mnuIconMain or the entry menu, popped up by the launcher.
inline WindowQuery popupMenu()
{
    return {QStringLiteral("zunorun"), {}, QStringLiteral("zunorun"), false};
}

inline WindowQuery registrationDialog()
{
    return {QStringLiteral("ﾗﾝﾁｬｰ設定ﾀﾞｲｱﾛｸﾞ"), {}, QStringLiteral("zunorun"), true};
}

// The middle of cell n of a grid `columns` wide (cell 0 is the page button).
inline QPoint cellCentre(int cell, int columns = 10)
{
    return QPoint(cell % columns * 40 + 22, cell / columns * 40 + 22);
}

// The lower part of the page button opens the main menu; the upper part pages.
inline QPoint pageButtonMenuPoint()
{
    return QPoint(20, 34);
}

// The registration dialog's "登　　録" button: at 1332, 1584 twips in a frame at 72, 72, 1245 x 345.
inline QPoint registerButton()
{
    return QPoint((72 + 1332 + 1245 / 2) / 15, (72 + 1584 + 345 / 2) / 15);
}

} // namespace launcher

namespace palette
{

inline const QString Caption = RestingCaption;

inline WindowQuery window()
{
    return {Caption, {}, QStringLiteral("zunoex"), false};
}

// Message boxes of the palette carry its title unless they name their own.
inline WindowQuery box(const QString &title = Caption)
{
    return {title, {}, QStringLiteral("zunoex"), true};
}

// The palette's pop-up menus (warp folders, drag stock, shortcut places).
inline WindowQuery popupMenu()
{
    return {QStringLiteral("zunoex"), {}, QStringLiteral("zunoex"), false};
}

// The middle of a button: Picture1 lies 2 pixels into the window, the buttons 2 pixels into
// Picture1, at their twips at 96 DPI (15 twips per pixel).
inline QPoint buttonCentre(PaletteButton id)
{
    const PaletteButtonInfo &info = paletteButton(id);
    return QPoint(2 + info.designLeftTwips / 15 + 16, 2 + 2 + 16);
}

} // namespace palette

} // namespace zuno::test
