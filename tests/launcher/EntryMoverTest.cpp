// Moving entries: exchange, insertion in both directions, targets beyond the end.
#include "launcher/EntryMover.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

// A model whose entries carry all four moving fields derived from one letter ("_" = blank).
LauncherModel modelOf(const QString &letters)
{
    LauncherModel model;
    for (const QString &t : letters.split(QLatin1Char(' '))) {
        RancherEntry e;
        if (t != QLatin1String("_")) {
            e.Title = t;
            e.StartFileCopy = t + QStringLiteral(".copy");
            e.AppliFolder = QStringLiteral("/opt/") + t;
            e.StartFile = t.toLower();
        }
        e.EntryNo = QString::number(model.entryCount() + 1);
        model.appendEntry(e);
    }
    return model;
}

// The titles in order, "_" for a blank; fails loudly when an entry's fields got separated.
QString lettersOf(const LauncherModel &model)
{
    QStringList out;
    for (int i = 1; i <= model.entryCount(); ++i) {
        const RancherEntry &e = model.entry(i);
        if (e.isBlank()) {
            EXPECT_TRUE(e.StartFileCopy.isEmpty() && e.AppliFolder.isEmpty() && e.StartFile.isEmpty()) << i;
            out << QStringLiteral("_");
        } else {
            EXPECT_EQ(e.StartFileCopy, e.Title + QStringLiteral(".copy")) << i;
            EXPECT_EQ(e.AppliFolder, QStringLiteral("/opt/") + e.Title) << i;
            EXPECT_EQ(e.StartFile, e.Title.toLower()) << i;
            out << e.Title;
        }
        // Entry numbers belong to positions, not to the entries that move.
        EXPECT_EQ(e.EntryNo, QString::number(i)) << i;
    }
    return out.join(QLatin1Char(' '));
}

struct MoveCase {
    const char *name;
    const char *before;
    int source;
    int target;
    MoveKind kind;
    const char *after;
};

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
    EXPECT_FALSE(EntryMover(model).move(4, 1, MoveKind::Exchange));
    EXPECT_FALSE(EntryMover(model).move(0, 1, MoveKind::Insert));
    EXPECT_FALSE(EntryMover(model).move(1, 0, MoveKind::Insert));
    EXPECT_EQ(model, before);
}

TEST(EntryMover, MovingABlankWorksLikeAnyEntry)
{
    LauncherModel model = modelOf(QStringLiteral("A _ C"));
    EXPECT_TRUE(EntryMover(model).move(2, 1, MoveKind::Insert));
    EXPECT_EQ(lettersOf(model), QStringLiteral("_ A C"));
}

} // namespace
} // namespace zuno
