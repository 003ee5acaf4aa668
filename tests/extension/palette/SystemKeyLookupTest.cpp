/*
 * Checks SystemKeyLookup, which answers key queries from the file system. Under MsinfoKey, the
 * path value is the first known system information program found in the search folders it is
 * given.
 */
#include "extension/palette/core/SystemKeyLookup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

// Writes a small shell script at the path and makes it executable for its owner unless told not
// to.
void makeProgram(const QString &path, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

TEST(ExtensionSystemKeyLookup, MsinfoPathIsTheFirstSystemInformationProgramOnTheSearchPath)
{
    QTemporaryDir first;
    QTemporaryDir second;
    makeProgram(first.filePath("gnome-system-monitor"));
    makeProgram(second.filePath("kinfocenter"));
    // A file of a known name without the execute bit must be passed over.
    makeProgram(first.filePath("hardinfo"), false); // not a program

    // The lookup searches only the two folders given.
    SystemKeyLookup keys({first.path(), second.path()});
    QString path;
    EXPECT_TRUE(GetKeyValue(keys, KeyRoot::LocalMachine, SystemKeyLookup::MsinfoKey, "PATH", path));
    // kinfocenter comes before gnome-system-monitor in the list of programs tried.
    EXPECT_EQ(path, second.filePath("kinfocenter"));
}

TEST(ExtensionSystemKeyLookup, NoProgramMeansNoValueAndNoSharedToolsFolder)
{
    QTemporaryDir empty;
    SystemKeyLookup keys({empty.path()});
    QString value = "old";
    EXPECT_FALSE(GetKeyValue(keys, KeyRoot::LocalMachine, SystemKeyLookup::MsinfoKey, "PATH", value));
    EXPECT_TRUE(value.isEmpty());
    // Without a program, the shared tools key has no value either.
    EXPECT_FALSE(GetKeyValue(keys, KeyRoot::LocalMachine, SystemKeyLookup::SharedToolsLocationKey, "MSINFO", value));
    EXPECT_FALSE(GetKeyValue(keys, 0x80000001u, SystemKeyLookup::MsinfoKey, "PATH", value));
}

} // namespace
} // namespace zuno
