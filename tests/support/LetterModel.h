#pragma once
// Entry lists written as letters for table tests: "A B _ C" is four entries, "_" a blank. Every
// field of an entry is derived from its letter, so a field left behind by a move or an edit shows.

#include "launcher/core/LauncherModel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zuno::testing
{

inline LauncherModel modelOf(const QString &letters)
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

// The titles in order, "_" for a blank; fails the test when an entry's fields got separated or an
// entry number does not match its position.
inline QString lettersOf(const LauncherModel &model)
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

} // namespace zuno::testing
