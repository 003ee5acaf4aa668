#pragma once
// The launcher's pictures, drawn by code at their fixed sizes: the cell faces of the panel, the
// page button, the substitute icon, the drag image, the shrunk window's picture and the splash logo.

#include <QColor>
#include <QPixmap>

namespace zuno::LauncherPictures
{

constexpr int FaceWidth = 40;
constexpr int FaceHeight = 39;
constexpr int IconSize = 32;

// The panel's own colour, seen between and around the faces.
QColor panelBackground();

QPixmap ImageList2_1(); // a normal cell face, 40 x 39
QPixmap ImageLIst2_2(); // the page button in cell 0, 40 x 39
QPixmap ImageList2_3(); // a pressed cell face, 40 x 39
QPixmap ImageList1();   // the substitute icon for an entry without one, 32 x 32
QPixmap Image2();       // the drag image, 32 x 32
QPixmap Image1();       // the shrunk window's picture, 57 x 28
QPixmap splashLogo();   // the splash window's picture, 64 x 64

} // namespace zuno::LauncherPictures
