/*
 * Draws each launcher picture afresh on every call from a few fixed grey and blue colours. The
 * three cell faces share bevelFace, which paints a two-pixel bevel; swapping its lit and dark
 * colours gives the pressed look. The other pictures are built from overlapping rectangles, and
 * the page arrows from antialiased triangles. Nothing is cached, so callers keep the pixmaps they
 * reuse.
 */
#include "launcher/gui/LauncherPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zuno::LauncherPictures
{

namespace
{

const QColor White(255, 255, 255);
const QColor Light(223, 223, 223);
const QColor Face(192, 192, 192);
const QColor Shadow(128, 128, 128);
const QColor DarkShadow(64, 64, 64);
const QColor PageBlue(48, 96, 168);
const QColor TitleBlue(0, 0, 128);

// A raised (or, pressed, sunken) button face with a two-pixel bevel.
QPixmap bevelFace(const QColor &fill, bool pressed)
{
    // The lit top and left lines stop one pixel short of the far corners, so the dark bottom and
    // right lines own the corners: r = 39 and b = 38 for the 40 x 39 face.
    QPixmap pixmap(FaceWidth, FaceHeight);
    pixmap.fill(fill);
    QPainter p(&pixmap);
    const int r = FaceWidth - 1;
    const int b = FaceHeight - 1;
    // Pressing swaps the pairs, putting the dark colours on the top-left and the light ones on the
    // bottom-right, which makes the face look sunken.
    const QColor outerLit = pressed ? DarkShadow : White;
    const QColor innerLit = pressed ? Shadow : Light;
    const QColor outerDark = pressed ? White : DarkShadow;
    const QColor innerDark = pressed ? Light : Shadow;
    p.setPen(outerLit);
    p.drawLine(0, 0, r - 1, 0);
    p.drawLine(0, 0, 0, b - 1);
    p.setPen(innerLit);
    p.drawLine(1, 1, r - 2, 1);
    p.drawLine(1, 1, 1, b - 2);
    p.setPen(outerDark);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    p.setPen(innerDark);
    p.drawLine(1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, 1, r - 1, b - 1);
    return pixmap;
}

// Fills the triangle without an outline, so its edge is only as smooth as the painter's
// antialiasing hint makes it.
void fillTriangle(QPainter &p, QPointF a, QPointF b, QPointF c, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, colour);
}

} // namespace

QColor panelBackground()
{
    return QColor(96, 96, 104);
}

QPixmap ImageList2_1()
{
    return bevelFace(Face, false);
}

QPixmap ImageLIst2_2()
{
    // Upper-left part pages back, upper-right pages forward, the lower strip opens the menu.
    QPixmap pixmap = bevelFace(PageBlue, false);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The left arrow runs from its point at x 5 to its base at x 17, and the right one mirrors it
    // from 35 to 23. Both span y 6 to 22, leaving a 6-pixel gap around the face's middle at x 20.
    fillTriangle(p, {5, 14}, {17, 6}, {17, 22}, White);
    fillTriangle(p, {35, 14}, {23, 6}, {23, 22}, White);
    // Antialiasing is switched off again so the menu strip's rectangles keep sharp pixel edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(4, 27, 32, 1), Shadow.darker());
    p.fillRect(QRect(12, 30, 16, 2), White);
    p.fillRect(QRect(12, 33, 16, 2), White);
    return pixmap;
}

QPixmap ImageList2_3()
{
    // The face colour darkened by a factor of 1.08, drawn with the sunken bevel.
    return bevelFace(Face.darker(108), true);
}

QPixmap ImageList1()
{
    // A generic program: a small window with a title bar.
    QPixmap pixmap(IconSize, IconSize);
    // The transparent fill leaves the corners outside the small window clear, so the face colour
    // shows through around it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Each rectangle overdraws the last: a one-pixel dark border (x 2..29, y 4..27) around a white
    // body, then a blue title bar over the body's top 6 rows.
    p.fillRect(QRect(2, 4, 28, 24), DarkShadow);
    p.fillRect(QRect(3, 5, 26, 22), White);
    p.fillRect(QRect(3, 5, 26, 6), TitleBlue);
    p.fillRect(QRect(24, 6, 4, 4), Face);
    p.fillRect(QRect(6, 14, 14, 2), Shadow);
    p.fillRect(QRect(6, 18, 18, 2), Shadow);
    p.fillRect(QRect(6, 22, 10, 2), Shadow);
    return pixmap;
}

QPixmap Image2()
{
    // A hand-held cell: the face colour with a bold frame, so a carried entry is easy to follow.
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Leaves a dark frame 2 pixels thick (outer 1..30, inner 3..28) with a 14 x 14 blue square at
    // 9..22, centred on 16, the middle of the 32-pixel picture.
    p.fillRect(QRect(1, 1, 30, 30), DarkShadow);
    p.fillRect(QRect(3, 3, 26, 26), Face);
    p.fillRect(QRect(9, 9, 14, 14), PageBlue);
    return pixmap;
}

QPixmap Image1()
{
    QPixmap pixmap(57, 28);
    pixmap.fill(PageBlue);
    QPainter p(&pixmap);
    p.setPen(White);
    // With a one-pixel pen, drawRect of 56 x 27 covers 57 x 28 pixels, so the white border lands
    // exactly on the picture's edge.
    p.drawRect(0, 0, 56, 27);
    // The shrunk window shows about 50 x 25 pixels of it: the little grid stays inside that part.
    for (int i = 0; i < 3; ++i) {
        // Cells step 14 pixels across (x 4, 18, 32), each 12 wide, so the last ends at 43. Only
        // the top-left cell is title blue.
        p.fillRect(QRect(4 + i * 14, 4, 12, 8), i == 0 ? TitleBlue : Face);
        p.fillRect(QRect(4 + i * 14, 14, 12, 8), Face);
    }
    return pixmap;
}

QPixmap splashLogo()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells start 21 pixels apart and are 20 wide, leaving a one-pixel gap. The outline is
            // one pixel smaller so it stays inside the cell; the third cell ends at 61, within the
            // 64-pixel picture.
            const QRect cell(column * 21, row * 21, 20, 20);
            p.fillRect(cell, row == 0 && column == 0 ? PageBlue : Face);
            p.setPen(DarkShadow);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    // The square spans 26..35 and the centre cell spans 21..40, so both are centred at 30.5.
    p.fillRect(QRect(26, 26, 10, 10), TitleBlue);
    return pixmap;
}

} // namespace zuno::LauncherPictures
