// Cells, hit squares, the drag threshold and paging on the launcher panel.
#include "launcher/core/PanelHitTest.h"

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

using namespace PanelHitTest;

// Checks the panel's geometry helpers: 40-pixel cells after a 2-pixel margin, squares whose edges
// are not inside, a per-axis drag threshold, and paging kept between 1 and 32767.
TEST(PanelHitTest, CellOfAPoint)
{
    struct Case {
        int x, y, cell;
    } cases[] = {
        {0, 0, 0},    {1, 1, 0},   {41, 41, 0},   {42, 41, 1},  {41, 42, 10},
        {42, 42, 11}, {401, 5, 9}, {401, 81, 19}, {402, 5, -1}, // the right border lies beyond the last column
        {5, 82, -1},  {-3, 5, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellAt(c.x, c.y, 10, 2), c.cell) << c.x << "," << c.y;
    // (100, 50) lies in column (100 - 2) / 40 = 2 and row (50 - 2) / 40 = 1, so on 3 columns it is
    // cell 1 * 3 + 2 = 5.
    EXPECT_EQ(cellAt(100, 50, 3, 2), 5);
}

TEST(PanelHitTest, SquaresExcludeTheirEdges)
{
    const QPoint icon(46, 6);
    EXPECT_TRUE(strictlyInside({47, 7}, icon, IconSize));
    EXPECT_TRUE(strictlyInside({77, 37}, icon, IconSize));
    EXPECT_FALSE(strictlyInside({46, 20}, icon, IconSize));
    EXPECT_FALSE(strictlyInside({78, 20}, icon, IconSize));
    EXPECT_FALSE(strictlyInside({60, 38}, icon, IconSize));
}

TEST(PanelHitTest, MoreThanFifteenPixelsIsADrag)
{
    const QPoint press(100, 30);
    // 15 pixels on both axes is still no drag while 16 on one axis is, so each axis is compared on
    // its own rather than the diagonal.
    EXPECT_FALSE(isDragDistance(press, {115, 45}));
    EXPECT_FALSE(isDragDistance(press, {85, 15}));
    EXPECT_TRUE(isDragDistance(press, {116, 30}));
    EXPECT_TRUE(isDragDistance(press, {100, 14}));
}

TEST(PanelHitTest, PagingNeverGoesBelowOne)
{
    struct Case {
        int first, x;
        bool left;
        int cells, expected;
    } cases[] = {
        {5, 10, true, 20, 4}, {5, 10, false, 20, 1},  {40, 10, false, 20, 21}, {1, 26, true, 20, 1},
        {5, 27, true, 20, 6}, {5, 40, false, 20, 24}, {1, 30, false, 6, 6},    {32760, 30, false, 20, 32767},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pagedFirstShown(c.first, c.x, c.left, c.cells), c.expected) << c.first << " x " << c.x;
}

} // namespace
} // namespace zuno
