// Moving entries: exchange, insertion in both directions, targets beyond the end.
#include "launcher/core/EntryMover.h"

#include "support/LetterModel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

using testing::lettersOf;
using testing::modelOf;

// One parameter row: the letters before, the 1-based source and target, the kind of move, and the
// letters expected after. Blanks are "_".
struct MoveCase {
    const char *name;
    const char *before;
    int source;
    int target;
    MoveKind kind;
    const char *after;
};

// Traces: exchange 2 to 8 on five entries puts B at 8, leaves 2 blank, and fills 6 and 7 with
// blanks. Insert 2 to 4 places B before D, leaves 2 blank, and grows the count from 5 to 6. Insert
// 1 to 4 on "A B" gives "_ B _ A _" with five entries.
const MoveCase moveCases[] = {
    {"exchange forward", "A B C D E", 1, 3, MoveKind::Exchange, "C B A D E"},
    {"exchange backward", "A B C D E", 5, 2, MoveKind::Exchange, "A E C D B"},
    {"exchange onto a blank leaves a blank", "A _ C", 1, 2, MoveKind::Exchange, "_ A C"},
    {"exchange beyond the end appends blanks", "A B C D E", 2, 8, MoveKind::Exchange, "A _ C D E _ _ B"},
    {"exchange onto the next free position", "A B C", 1, 4, MoveKind::Exchange, "_ B C A"},
    {"exchange with itself", "A B C", 2, 2, MoveKind::Exchange, "A B C"},
    {"insert, source after target, shifts without a gap", "A B C D E", 4, 2, MoveKind::Insert, "A D B C E"},
    {"insert, last onto first", "A B C D E", 5, 1, MoveKind::Insert, "E A B C D"},
    {"insert, source before target, grows and leaves a blank", "A B C D E", 2, 4, MoveKind::Insert, "A _ C B D E"},
    {"insert, first onto last", "A B C", 1, 3, MoveKind::Insert, "_ B A C"},
    {"insert with itself", "A B C", 2, 2, MoveKind::Insert, "A B C"},
    {"insert beyond the end", "A B", 1, 4, MoveKind::Insert, "_ B _ A _"},
};

class EntryMoverCases : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(EntryMoverCases, MovesAsDescribed)
{
    const MoveCase &c = GetParam();
    LauncherModel model = modelOf(QString::fromLatin1(c.before));
    EXPECT_TRUE(EntryMover(model).move(c.source, c.target, c.kind));
    EXPECT_EQ(lettersOf(model), QString::fromLatin1(c.after));
}

// gtest names allow only letters, digits and underscores, so every other character of the
// description becomes '_'. The cast keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Moves, EntryMoverCases, ::testing::ValuesIn(moveCases), [](const auto &info) {
    std::string name = info.param.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(EntryMover, RefusesASourceThatIsNoLongerAnEntry)
{
    // A carried entry whose list was shortened meanwhile must not move anything.
    LauncherModel model = modelOf(QStringLiteral("A B C"));
    const LauncherModel before = model;
    // Source 4 is past the three entries and 0 is before the first. A target of 0 is refused as
    // well.
    EXPECT_FALSE(EntryMover(model).move(4, 1, MoveKind::Exchange));
    EXPECT_FALSE(EntryMover(model).move(0, 1, MoveKind::Insert));
    EXPECT_FALSE(EntryMover(model).move(1, 0, MoveKind::Insert));
    EXPECT_EQ(model, before);
}

TEST(EntryMover, MovingABlankWorksLikeAnyEntry)
{
    LauncherModel model = modelOf(QStringLiteral("A _ C"));
    // Inserting the blank at 2 onto 1 shifts A to 2 with no gap, as any insert from after its
    // target does.
    EXPECT_TRUE(EntryMover(model).move(2, 1, MoveKind::Insert));
    EXPECT_EQ(lettersOf(model), QStringLiteral("_ A C"));
}

} // namespace
} // namespace zuno
