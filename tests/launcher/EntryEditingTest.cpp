// The editing commands' changes to the entry list: register, rename, insert blank, both deletes.
#include "launcher/core/EntryEditing.h"

#include "support/LetterModel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

using testing::lettersOf;
using testing::modelOf;

TEST(EntryEditing, InsertBlankShiftsEveryEntryFromThePosition)
{
    struct Case {
        int at;
        const char *after;
    } cases[] = {{1, "_ A B C D"}, {3, "A B _ C D"}, {4, "A B C _ D"}};
    for (const Case &c : cases) {
        LauncherModel model = modelOf(QStringLiteral("A B C D"));
        EXPECT_TRUE(EntryEditing(model).insertBlank(c.at));
        EXPECT_EQ(lettersOf(model), QString::fromLatin1(c.after)) << c.at;
    }
}

TEST(EntryEditing, DeleteLeavingBlankEmptiesOnlyThatEntry)
{
    LauncherModel model = modelOf(QStringLiteral("A B C"));
    EXPECT_TRUE(EntryEditing(model).deleteLeavingBlank(2));
    // Only entry 2 becomes blank, and the count stays at three.
    EXPECT_EQ(lettersOf(model), QStringLiteral("A _ C"));
}

TEST(EntryEditing, DeleteClosingUpRemovesAndRenumbers)
{
    struct Case {
        const char *before;
        int at;
        const char *after;
    } cases[] = {
        {"A B C D", 4, "A B C"}, // the last entry: the count drops by one
        {"A B C D", 1, "B C D"},
        {"A _ C", 2, "A C"}, // blanks close up too
    };
    for (const Case &c : cases) {
        LauncherModel model = modelOf(QString::fromLatin1(c.before));
        // Stale numbers from the file are rewritten.
        model.entry(model.entryCount()).EntryNo = QStringLiteral("77");
        EXPECT_TRUE(EntryEditing(model).deleteClosingUp(c.at));
        // Deleting at 4 drops the count from four to three, and the blank at 2 is removed like any
        // entry.
        EXPECT_EQ(lettersOf(model), QString::fromLatin1(c.after)) << c.before << " at " << c.at;
    }
}

TEST(EntryEditing, CommandsOnAPositionBeyondTheListChangeNothing)
{
    LauncherModel model = modelOf(QStringLiteral("A B"));
    const LauncherModel before = model;
    EntryEditing editing(model);
    // On two entries, 3 is one past the end. insertBlank and both deletes refuse it,
    // deleteClosingUp refuses 0 as before the first position, and rename refuses 5.
    EXPECT_FALSE(editing.insertBlank(3));
    EXPECT_FALSE(editing.deleteLeavingBlank(3));
    EXPECT_FALSE(editing.deleteClosingUp(3));
    EXPECT_FALSE(editing.deleteClosingUp(0));
    EXPECT_FALSE(editing.rename(5, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("/z")));
    // Every refusal leaves the model equal to its copy.
    EXPECT_EQ(model, before);
}

TEST(EntryEditing, RegisterBeyondTheEndAppendsBlanksUpToTheTarget)
{
    LauncherModel model = modelOf(QStringLiteral("A B"));
    EntryEditing(model).registerAt(5, QStringLiteral("エディタ"), QStringLiteral("gedit.desktop"),
                                   QStringLiteral("/usr/share/applications"));
    // Registering at 5 on two entries fills positions 3 and 4 with blanks, each numbered by its
    // position, so the count becomes 5.
    ASSERT_EQ(model.entryCount(), 5);
    for (int i = 3; i <= 4; ++i) {
        EXPECT_TRUE(model.entry(i).isBlank());
        EXPECT_EQ(model.entry(i).EntryNo, QString::number(i));
    }
    const RancherEntry &e = model.entry(5);
    EXPECT_EQ(e.Title, QStringLiteral("エディタ"));
    // The one file name given goes into both StartFileCopy and StartFile.
    EXPECT_EQ(e.StartFileCopy, QStringLiteral("gedit.desktop"));
    EXPECT_EQ(e.StartFile, QStringLiteral("gedit.desktop"));
    EXPECT_EQ(e.AppliFolder, QStringLiteral("/usr/share/applications"));
}

TEST(EntryEditing, RegisterOverAnEntryReplacesAllItsFields)
{
    LauncherModel model = modelOf(QStringLiteral("A B"));
    EntryEditing(model).registerAt(1, QStringLiteral("N"), QStringLiteral("n"), QStringLiteral("/new"));
    // Registering over position 1 keeps the count at two.
    EXPECT_EQ(model.entryCount(), 2);
    EXPECT_EQ(model.entry(1).Title, QStringLiteral("N"));
    EXPECT_EQ(model.entry(1).StartFileCopy, QStringLiteral("n"));
    EXPECT_EQ(model.entry(1).AppliFolder, QStringLiteral("/new"));
    EXPECT_EQ(model.entry(1).StartFile, QStringLiteral("n"));
    // EntryNo is set from the position.
    EXPECT_EQ(model.entry(1).EntryNo, QStringLiteral("1"));
}

TEST(EntryEditing, RenameDropsOneTrailingSlashOfTheFolder)
{
    struct Case {
        const char *typed;
        const char *stored;
    } cases[] = {
        {"/usr/local/bin/", "/usr/local/bin"},
        {"/usr/local/bin", "/usr/local/bin"},
        {"/usr//", "/usr/"}, // only one character goes
        {"/", "/"},          // the root folder stays a folder
        {"", ""},
    };
    for (const Case &c : cases) {
        LauncherModel model = modelOf(QStringLiteral("A B"));
        EXPECT_TRUE(EntryEditing(model).rename(2, QStringLiteral("新しい名前"), QStringLiteral("tool"),
                                               QString::fromUtf8(c.typed)));
        const RancherEntry &e = model.entry(2);
        EXPECT_EQ(e.AppliFolder, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(e.Title, QStringLiteral("新しい名前"));
        EXPECT_EQ(e.StartFile, QStringLiteral("tool"));
        EXPECT_EQ(e.StartFileCopy, QStringLiteral("tool"));
        // Entry 1 keeps its title, so only the named position changes.
        EXPECT_EQ(model.entry(1).Title, QStringLiteral("A"));
    }
}

} // namespace
} // namespace zuno
