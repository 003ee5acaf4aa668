// What counts as a program when dropped: a desktop entry or a file its user may execute.
#include "launcher/core/ProgramFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

void writeFile(const QString &path, bool executable)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        perms |= QFile::ExeOwner;
    ASSERT_TRUE(file.setPermissions(perms));
}

TEST(ProgramFile, DesktopEntriesAndExecutablesArePrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + QLatin1Char('/');
    writeFile(d + QStringLiteral("myeditor"), true); // lower-case name, no extension
    writeFile(d + QStringLiteral("TOOL.sh"), true);
    writeFile(d + QStringLiteral("gedit.desktop"), false); // desktop entries need no execute bit
    writeFile(d + QStringLiteral("Viewer.DESKTOP"), false);
    writeFile(d + QStringLiteral("notes.txt"), false);
    writeFile(d + QStringLiteral("script.sh"), false);   // a script nobody may execute
    writeFile(d + QStringLiteral("PROGRAM.EXE"), false); // a Windows name alone makes no program
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(QDir(d).mkdir(QStringLiteral("apps.desktop")));
    ASSERT_TRUE(QFile::link(d + QStringLiteral("myeditor"), d + QStringLiteral("link-to-editor")));

    struct Case {
        const char *name;
        bool program;
    } cases[] = {
        {"myeditor", true},       {"TOOL.sh", true},       {"gedit.desktop", true}, {"Viewer.DESKTOP", true},
        {"link-to-editor", true}, {"notes.txt", false},    {"script.sh", false},    {"PROGRAM.EXE", false},
        {"folder", false},        {"apps.desktop", false}, {"missing", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isProgramFile(d + QString::fromLatin1(c.name)), c.program) << c.name;
}

} // namespace
} // namespace zuno
