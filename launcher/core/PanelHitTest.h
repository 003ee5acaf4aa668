#pragma once
// Where the mouse is on the launcher panel, in the panel's pixel coordinates: which cell, whether a
// point lies inside a cell or an icon, when a movement becomes a drag, and where the page button
// turns the page.

#include <QPoint>

namespace zuno
{

namespace PanelHitTest
{

constexpr int CellSize = 40;
constexpr int IconSize = 32;
// A press becomes a drag when the mouse moves more than this many pixels either way.
constexpr int DragThreshold = 15;
// The page button's upper part (paging) ends at this y; its left part (back) at this x.
constexpr int PageButtonSplit = 26;

// The cell under (x, y): column (x - 2) div 40, row (y - 2) div 40, truncated toward zero.
// -1 when the point lies beyond the last column or row, so nothing outside the grid is picked.
int cellAt(int x, int y, int columns, int rows);

// True when `p` lies strictly inside the square of `size` pixels whose top-left corner is `corner`
// (edges excluded), as the title and start hit areas are tested.
bool strictlyInside(QPoint p, QPoint corner, int size);

// True when a movement from the press point is far enough to start a drag.
bool isDragDistance(QPoint press, QPoint now);

// The first shown entry after a press on the page button's upper part at x: the left part pages
// back, the right part forward; the left button by one entry, other buttons by a page of
// cellCount - 1. Never below 1; forward has no limit but the number range of the setting (32767).
int pagedFirstShown(int firstShown, int x, bool leftButton, int cellCount);

} // namespace PanelHitTest

} // namespace zuno
