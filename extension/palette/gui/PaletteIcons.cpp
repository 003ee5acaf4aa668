/*
 * Paints each palette button's picture with QPainter onto a 32 by 32 pixmap, with one small
 * drawing routine per tool that drawTool's switch picks. Shared helpers draw a page with a folded
 * corner, a folder and a filled arrow head, all in the picture's pixel coordinates. paletteIcon
 * paints the picture alone on a transparent background. pressedPaletteIcon first paints a grey
 * sunken frame, then the same picture shifted one pixel right and down. Each routine sets its own
 * pen and brush before it draws, because a helper leaves its pen and brush on the painter.
 */
#include "extension/palette/gui/PaletteIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace zuno
{

namespace
{

// Edge length in pixels of every picture; all the drawing routines' coordinates assume this 32 by
// 32 grid.
constexpr int Size = 32;

// The outline runs clockwise from the top-left and cuts off the top-right corner by a third of the
// width, so a 12 wide page gets a 4 pixel fold. The two extra lines draw the fold's crease.
void drawPage(QPainter &p, const QRectF &r, const QColor &fill = Qt::white)
{
    QPainterPath page;
    const qreal fold = r.width() / 3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

// The tab is width/2.5 wide and height/5 tall. It is drawn first so that the body, which starts
// height/6 down, overlaps its lower edge.
void drawFolder(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(150, 110, 20), 1));
    p.setBrush(QColor(250, 205, 90));
    p.drawRect(QRectF(r.left(), r.top(), r.width() / 2.5, r.height() / 5));
    p.drawRect(QRectF(r.left(), r.top() + r.height() / 6, r.width(), r.height() * 5 / 6));
}

// dir should be about unit length: the head's base sits 5 units behind the tip along dir and
// spreads 4 units to each side along the normal. For example, tip (22,16) with dir (0,1) gives
// base corners (18,11) and (26,11).
void drawArrowHead(QPainter &p, QPointF tip, QPointF dir, const QColor &color)
{
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF head;
    head << tip << tip - dir * 5 + normal * 4 << tip - dir * 5 - normal * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
}

// Start the launcher: its panel of program cells.
void drawLauncher(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(QRectF(3, 7, 26, 18), 2, 2);
    const QColor cells[] = {QColor(220, 60, 50),  QColor(60, 150, 60),  QColor(50, 100, 210),
                            QColor(230, 170, 30), QColor(140, 70, 180), QColor(40, 170, 190)};
    // Six cells sit in two rows of three at an 8 pixel pitch: i % 3 picks the column and i / 3 the
    // row, so cell 4 lands at (13, 17).
    for (int i = 0; i < 6; ++i) {
        p.setBrush(cells[i]);
        p.drawRect(QRectF(5 + (i % 3) * 8, 9 + (i / 3) * 8, 6, 6));
    }
}

// Back up: a disk drive with a circling arrow.
void drawBackup(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(120, 130, 150));
    p.drawRoundedRect(QRectF(3, 17, 26, 11), 2, 2);
    p.setBrush(QColor(80, 220, 80));
    p.drawEllipse(QRectF(23, 21, 3, 3));
    p.setPen(QPen(QColor(30, 130, 40), 3));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. Starting at 30 degrees and sweeping 280 leaves
    // a gap on the right, and the arrow head sits at the arc's start.
    p.drawArc(QRectF(8, 2, 16, 14), 30 * 16, 280 * 16);
    drawArrowHead(p, QPointF(23.5, 6.5), QPointF(0.3, -1), QColor(30, 130, 40));
}

// The drag stock: a tray, empty or holding pages.
void drawTray(QPainter &p, bool loaded)
{
    // The loaded tray shows two overlapping pages, the empty one a dashed outline. The tray is
    // painted afterwards so it covers their lower parts.
    if (loaded) {
        drawPage(p, QRectF(7, 3, 12, 16), QColor(255, 255, 230));
        drawPage(p, QRectF(13, 6, 12, 16));
    } else {
        p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 5, 14, 14));
    }
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(110, 150, 200));
    QPolygonF tray;
    tray << QPointF(3, 18) << QPointF(29, 18) << QPointF(26, 28) << QPointF(6, 28);
    p.drawPolygon(tray);
}

// Protect with a password: a padlock.
void drawPadlock(QPainter &p)
{
    p.setPen(QPen(QColor(110, 110, 120), 3));
    p.setBrush(Qt::NoBrush);
    // The shackle is the upper half of the ellipse (0 to 180 degrees in sixteenths), with two
    // short straight legs that continue it down into the body.
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 14));
    p.drawLine(QPointF(23, 11), QPointF(23, 14));
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(235, 180, 40));
    p.drawRoundedRect(QRectF(6, 14, 20, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 0));
    p.drawEllipse(QRectF(14, 18, 4, 4));
    p.drawRect(QRectF(15, 21, 2, 5));
}

// Split for floppies: a page cut in two, with a floppy disk.
void drawSplit(QPainter &p)
{
    // Two half pages are split by a dashed red cut line at y 14, with a floppy disk, its shutter
    // and its label at the lower right.
    drawPage(p, QRectF(3, 2, 14, 11));
    drawPage(p, QRectF(3, 15, 14, 11));
    p.setPen(QPen(QColor(200, 30, 30), 1, Qt::DashLine));
    p.drawLine(QPointF(1, 14), QPointF(19, 14));
    p.setPen(QPen(QColor(20, 20, 60), 1));
    p.setBrush(QColor(40, 60, 150));
    p.drawRect(QRectF(19, 16, 12, 13));
    p.setBrush(QColor(210, 210, 220));
    p.drawRect(QRectF(22, 16, 6, 4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(21, 23, 8, 6));
}

// System information: a monitor showing "i".
void drawSystemInfo(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(180, 180, 185));
    p.drawRoundedRect(QRectF(2, 3, 28, 20), 2, 2);
    p.setBrush(QColor(30, 80, 170));
    p.drawRect(QRectF(5, 6, 22, 14));
    p.setBrush(QColor(150, 150, 155));
    p.drawRect(QRectF(12, 23, 8, 3));
    p.drawRect(QRectF(8, 26, 16, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white dot and stem of the "i" on the blue screen.
    p.drawEllipse(QRectF(14.5, 7.5, 3, 3));
    p.drawRect(QRectF(14.5, 11.5, 3, 7));
}

// Copy under a new name: two pages and a pen.
void drawCopyRename(QPainter &p)
{
    drawPage(p, QRectF(3, 2, 15, 19), QColor(230, 240, 255));
    drawPage(p, QRectF(10, 9, 15, 19));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(12, 18), QPointF(20, 18));
    p.drawLine(QPointF(12, 21), QPointF(18, 21));
    // FlatCap keeps the thick pen body from spilling past its ends; the thin line drawn after it
    // is the nib.
    p.setPen(QPen(QColor(200, 120, 0), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(29, 13), QPointF(20, 26));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(20, 26), QPointF(19, 29));
}

// Total size: a folder with a bar gauge and a sum sign.
void drawTotalSize(QPainter &p)
{
    drawFolder(p, QRectF(2, 6, 20, 18));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // The bars stand on y 29: heights 6, 11 and 16 give tops at 23, 18 and 13, at x 19, 23 and 27.
    const int heights[] = {6, 11, 16};
    const QColor colours[] = {QColor(60, 150, 60), QColor(230, 170, 30), QColor(210, 60, 50)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(QRectF(19 + i * 4, 29 - heights[i], 3, heights[i]));
    }
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(120, 60, 0));
    p.drawText(QRectF(3, 11, 17, 13), Qt::AlignCenter, QStringLiteral("Σ"));
}

// Warp: a folder reached by a jumping arrow.
void drawWarp(QPainter &p)
{
    drawFolder(p, QRectF(12, 13, 18, 15));
    QPainterPath jump;
    jump.moveTo(3, 26);
    // The curve rises from the lower left and comes down to (22, 12). The arrow head below it at
    // (22, 16) points down into the folder.
    jump.cubicTo(3, 4, 22, 2, 22, 12);
    p.setPen(QPen(QColor(120, 40, 170), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(jump);
    drawArrowHead(p, QPointF(22, 16), QPointF(0, 1), QColor(120, 40, 170));
}

// Shortcut: a program window with the shortcut arrow.
void drawShortcut(QPainter &p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 4, 24, 20));
    p.setBrush(QColor(30, 80, 170));
    p.drawRect(QRectF(4, 4, 24, 4));
    p.setBrush(Qt::white);
    // The small white square over the window's lower-left corner holds the curved shortcut arrow,
    // whose head points right.
    p.drawRect(QRectF(2, 17, 13, 13));
    QPainterPath arrow;
    arrow.moveTo(5, 27);
    arrow.cubicTo(5, 22, 8, 21, 12, 21);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    drawArrowHead(p, QPointF(13.5, 21), QPointF(1, 0), Qt::black);
}

// Options: a gear.
void drawGear(QPainter &p)
{
    // save and restore keep the translation and the eight 45 degree rotations from reaching later
    // painting. Eight turns take the teeth all the way round, and the body circle then covers
    // their inner ends.
    p.save();
    p.translate(16, 16);
    p.setPen(QPen(QColor(50, 50, 60), 1));
    p.setBrush(QColor(140, 145, 160));
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-2.5, -14, 5, 6));
        p.rotate(45);
    }
    p.drawEllipse(QRectF(-10, -10, 20, 20));
    p.setBrush(QColor(235, 235, 240));
    p.drawEllipse(QRectF(-4, -4, 8, 8));
    p.restore();
}

// Help: a question mark in a circle.
void drawHelp(QPainter &p)
{
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(50, 110, 210));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
}

// Picks the routine for the button; the empty and loaded drag stock share drawTray. An id with no
// case here leaves the picture blank.
void drawTool(QPainter &p, PaletteButton id)
{
    switch (id) {
    case PaletteButton::ranch:
        drawLauncher(p);
        break;
    case PaletteButton::backup:
        drawBackup(p);
        break;
    case PaletteButton::dragstok:
        drawTray(p, false);
        break;
    case PaletteButton::DragStockP:
        drawTray(p, true);
        break;
    case PaletteButton::Ango:
        drawPadlock(p);
        break;
    case PaletteButton::sepalate:
        drawSplit(p);
        break;
    case PaletteButton::Sysinfo:
        drawSystemInfo(p);
        break;
    case PaletteButton::CopyAndRename:
        drawCopyRename(p);
        break;
    case PaletteButton::FFVolume:
        drawTotalSize(p);
        break;
    case PaletteButton::Warp:
        drawWarp(p);
        break;
    case PaletteButton::ShortCut:
        drawShortcut(p);
        break;
    case PaletteButton::MyOption:
        drawGear(p);
        break;
    case PaletteButton::Myhelp:
        drawHelp(p);
        break;
    }
}

} // namespace

QPixmap paletteIcon(PaletteButton id)
{
    // The transparent fill lets only the drawing show over the button's background; antialiasing
    // smooths the curves and text.
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawTool(p, id);
    return pixmap;
}

QPixmap pressedPaletteIcon(PaletteButton id)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(QColor(150, 150, 150));
    QPainter p(&pixmap);
    // A sunken frame: dark upper-left edge, light lower-right edge, picture pushed one pixel in.
    p.setPen(QColor(70, 70, 70));
    // The frame is drawn before antialiasing is switched on, so its one pixel lines fall sharply
    // on single pixel rows and columns.
    p.drawLine(0, 0, Size - 1, 0);
    p.drawLine(0, 0, 0, Size - 1);
    p.setPen(QColor(235, 235, 235));
    p.drawLine(Size - 1, 1, Size - 1, Size - 1);
    p.drawLine(1, Size - 1, Size - 1, Size - 1);
    p.setRenderHint(QPainter::Antialiasing);
    // Shifting by one pixel and clipping to 30 by 30 keeps the picture inside device pixels 1 to
    // 30. Rows and columns 0 and 31 stay free for the frame's edges.
    p.translate(1, 1);
    p.setClipRect(QRect(0, 0, Size - 2, Size - 2));
    drawTool(p, id);
    return pixmap;
}

} // namespace zuno
