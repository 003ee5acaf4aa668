// The warp folder list's edits and the drag stock's list.
#include "extension/tools/core/DragStockList.h"
#include "extension/tools/core/WarpFolderList.h"

#include "TreeMaker.h"

#include <QTemporaryDir>

namespace zuno
{
namespace
{

// registerDropped appends the folders to the given list and returns one step per item it examines,
// so the steps show both what was skipped and where the drop stopped.
TEST(WarpFolderList, FoldersAreRegisteredInOrderFilesAreSkippedUnreadableStops)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b b/"));
    const QString c = dir.filePath(QStringLiteral("写真"));
    const QString file = dir.filePath(QStringLiteral("f.txt"));
    for (const QString &folder : {a, b, c})
        QDir().mkpath(folder);
    test::writeFile(file, "x");

    QStringList folders{QStringLiteral("/already")};
    // The five items give five steps: the file gets its own NotAFolder step, and a appears twice
    // because nothing filters duplicates.
    auto steps = WarpFolderList::registerDropped(folders, {a, file, b, c, a});
    EXPECT_EQ(folders, (QStringList{QStringLiteral("/already"), a, b, c, a})); // as dropped, twice too
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[1].path, file);
    EXPECT_EQ(steps[1].outcome, WarpFolderList::Outcome::NotAFolder);

    folders.clear();
    // The missing "gone" path is the second step and is Unreadable; c after it is never examined,
    // so only two steps come back.
    steps = WarpFolderList::registerDropped(folders, {a, dir.filePath(QStringLiteral("gone")), c});
    EXPECT_EQ(folders, QStringList{a}); // the rest of the drop is abandoned
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[1].outcome, WarpFolderList::Outcome::Unreadable);
}

TEST(WarpFolderList, RemovingRowsNeverRowZero)
{
    struct Case {
        QList<int> rows;
        QStringList left;
        int removed;
    };
    const QStringList three{QStringLiteral("/1"), QStringLiteral("/2"), QStringLiteral("/3")};
    // Row 0 is never a folder, so row k removes folders[k-1]. Rows 4 and -1 are out of range and
    // are ignored, and the return value counts only what was removed. Example: {3, 1} on /1 /2 /3
    // removes /3 and /1, leaving /2 and returning 2.
    const Case cases[] = {
        {{2}, {QStringLiteral("/1"), QStringLiteral("/3")}, 1},
        {{0}, three, 0},
        {{0, 3}, {QStringLiteral("/1"), QStringLiteral("/2")}, 1},
        {{3, 1}, {QStringLiteral("/2")}, 2},
        {{1, 2, 3}, {}, 3},
        {{4, -1}, three, 0},
        {{}, three, 0},
    };
    for (const Case &c : cases) {
        QStringList folders = three;
        EXPECT_EQ(WarpFolderList::removeRows(folders, c.rows), c.removed);
        EXPECT_EQ(folders, c.left);
    }
}

TEST(DragStockList, FiveItemsInOrderAndReplacing)
{
    DragStockList list;
    EXPECT_TRUE(list.isEmpty());
    const QStringList five{QStringLiteral("/a"), QStringLiteral("/b c"), QStringLiteral("/d"), QStringLiteral("/e"),
                           QStringLiteral("/写真")};
    list.load(five);
    // DragStockLast is the index of the last item: five items give 4 and one gives 0, and a second
    // load replaces the list rather than appending.
    EXPECT_EQ(list.DragStockLast, 4);
    EXPECT_EQ(list.items(), five);
    list.load({QStringLiteral("/x")});
    EXPECT_EQ(list.DragStockLast, 0);
    EXPECT_EQ(list.items(), QStringList{QStringLiteral("/x")});
    list.release();
    EXPECT_TRUE(list.isEmpty());
    // After release the stock holds a single empty string rather than nothing, yet isEmpty still
    // reports true.
    EXPECT_EQ(list.DragStock, QStringList{QString()});
}

TEST(DragStockList, MoreThanTwentyInEitherAxisStartsADrag)
{
    const QPoint start(30, 30);
    // Only a move of more than 20 on one axis drags: 20 on both axes, as at (50,50) or (10,10),
    // does not, while 21 on either axis does.
    const std::pair<QPoint, bool> cases[] = {
        {{50, 50}, false}, {{10, 10}, false}, {{51, 30}, true},  {{30, 51}, true},
        {{9, 30}, true},   {{30, 9}, true},   {{30, 30}, false},
    };
    for (const auto &[now, drags] : cases)
        EXPECT_EQ(DragStockList::movedFarEnough(start, now), drags) << now.x() << "," << now.y();
}

} // namespace
} // namespace zuno
