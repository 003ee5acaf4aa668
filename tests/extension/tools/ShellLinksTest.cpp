// Shortcuts as desktop entries in temporary XDG folders: where they go, that they are valid, and
// that they start the right thing whatever the item is called.
#include "extension/tools/core/ShellLinks.h"
#include "extension/tools/core/ShortcutMaking.h"
#include "extension/tools/core/SpecialFolders.h"

#include "TreeMaker.h"
#include "XdgFolders.h"

#include "common/DesktopEntry.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

namespace zuno
{
namespace
{

using test::XdgFolders;

// Each shortcut file is named by appending this text to the item's file name, so tests build
// expected paths as folder + item name + Suffix; for example, "EDIT.EXE" becomes "EDIT.EXE" plus
// this text in the autostart folder.
const QString Suffix = QString::fromUtf8("へのｼｮｰﾄｶｯﾄ.desktop");

// Each test gets a fresh xdg, whose autostart() and applications() folders the tests inspect, and
// an empty items folder holding the files that shortcuts are made for.
class ShellLinksTest : public ::testing::Test
{
  protected:
    XdgFolders xdg;
    QTemporaryDir items;

    // Writes a file under items and returns its full path. Content defaults to one "x" byte. With
    // executable set, the file gets mode 0755 so it can run as a program, as the shell scripts
    // below do; chmod's result is not checked.
    QString item(const QString &name, const QByteArray &content = "x", bool executable = false)
    {
        const QString path = items.filePath(name);
        test::writeFile(path, content);
        if (executable)
            ::chmod(QFile::encodeName(path).constData(), 0755);
        return path;
    }
};

// GetSpecialFolderPath must resolve Startup and Programs to xdg's folders and give an empty path
// for the unknown number 5.
TEST_F(ShellLinksTest, SpecialFoldersFollowTheXdgVariables)
{
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolder::Startup), xdg.autostart());
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolder::Programs), xdg.applications());
    EXPECT_TRUE(QFileInfo(xdg.autostart()).isDir()); // made when missing
    EXPECT_TRUE(GetSpecialFolderPath(5).isEmpty());

    // Relative values are ignored; the home folder's defaults apply.
    const QByteArray home = qgetenv("HOME");
    // The config home is relative while HOME points at the items folder, so the expected config
    // home is items/.config.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    qputenv("HOME", QFile::encodeName(items.path()));
    EXPECT_EQ(xdgConfigHome(), items.filePath(QStringLiteral(".config")));
    // HOME is unset while the relative XDG_CONFIG_HOME remains, and the test expects Startup to
    // resolve to an empty path.
    qunsetenv("HOME");
    EXPECT_TRUE(GetSpecialFolderPath(SpecialFolder::Startup).isEmpty());
    qputenv("HOME", home);
}

TEST_F(ShellLinksTest, StartupGetsTheEntryAndApplicationsDoesNot)
{
    const QString edit = item(QStringLiteral("EDIT.EXE"), "#!/bin/sh\n", true);
    // The group name is empty and the folder is Startup, so the entry must land only in autostart.
    const auto outcome = ShortcutMaking::CreateShortcuts(SpecialFolder::Startup, QString(), {edit});
    EXPECT_FALSE(outcome.folderMissing);
    EXPECT_TRUE(outcome.failedNames.isEmpty());
    EXPECT_EQ(XdgFolders::filesBelow(xdg.autostart()), QStringList{QStringLiteral("EDIT.EXE") + Suffix});
    EXPECT_TRUE(XdgFolders::filesBelow(xdg.applications()).isEmpty());
    // validate returns empty text when the entry passes; otherwise it returns the problem found.
    EXPECT_EQ(XdgFolders::validate(xdg.autostart() + QStringLiteral("EDIT.EXE") + Suffix), QString());

    // A second time: the one there is never replaced, and the item is reported.
    test::writeFile(xdg.autostart() + QStringLiteral("EDIT.EXE") + Suffix, "mine");
    // The existing shortcut now holds "mine". CreateShortcuts must report EDIT.EXE in failedNames
    // and leave that file unchanged.
    const auto again = ShortcutMaking::CreateShortcuts(SpecialFolder::Startup, QString(), {edit});
    EXPECT_EQ(again.failedNames, QStringList{QStringLiteral("EDIT.EXE")});
    EXPECT_EQ(test::readFile(xdg.autostart() + QStringLiteral("EDIT.EXE") + Suffix), "mine");
    EXPECT_EQ(XdgFolders::filesBelow(xdg.autostart()).size(), 1); // no staging file left
    EXPECT_TRUE(XdgFolders::filesBelow(xdg.applications()).isEmpty());
}

// The group folder must exist before CreateShortcuts runs with ProgramsOrGroup. A document and a
// folder are passed, and each gets one shortcut in applications and one in the group's subfolder.
// With the group's .directory file, that makes five files.
TEST_F(ShellLinksTest, AGroupGetsItsFolderDirectoryMenuAndBothShortcuts)
{
    const QString group = QStringLiteral("ｸﾞﾙｰﾌﾟ X");
    const QString doc = item(QStringLiteral("メモ.txt"));
    ASSERT_TRUE(ShellLinks::fCreateShellFolder(GetSpecialFolderPath(SpecialFolder::Programs), group));
    const auto outcome = ShortcutMaking::CreateShortcuts(ShortcutMaking::ProgramsOrGroup, group, {doc, items.path()});
    EXPECT_TRUE(outcome.failedNames.isEmpty());

    // The folder item's shortcut is named after the last component of the items path.
    const QString folderName = QFileInfo(items.path()).fileName();
    QStringList expected{folderName + Suffix, group + QLatin1Char('/') + folderName + Suffix,
                         group + QLatin1Char('/') + group + QStringLiteral(".directory"),
                         group + QStringLiteral("/メモ.txt") + Suffix, QStringLiteral("メモ.txt") + Suffix};
    // filesBelow is compared as a whole list, so expected is sorted to match its order.
    expected.sort();
    EXPECT_EQ(XdgFolders::filesBelow(xdg.applications()), expected);
    for (const QString &file : XdgFolders::filesBelow(xdg.applications()))
        EXPECT_EQ(XdgFolders::validate(xdg.applications() + file), QString()) << file.toStdString();

    // The menu merge file puts the group's entries (by their category) into a submenu named by the
    // .directory file.
    const QString menu = QString::fromUtf8(test::readFile(ShellLinks::groupMenuFile(group)));
    EXPECT_TRUE(ShellLinks::groupMenuFile(group).startsWith(xdg.configHome() + "/menus/applications-merged/"));
    EXPECT_TRUE(menu.contains(QStringLiteral("<Name>Applications</Name>")));
    EXPECT_TRUE(menu.contains(QStringLiteral("<Directory>") + group + QStringLiteral(".directory</Directory>")));
    // DirectoryDir points at the group's folder under applications, where the .directory file
    // named in Directory lives.
    EXPECT_TRUE(menu.contains(QStringLiteral("<DirectoryDir>") + xdg.applications() + group));
    // The category links entries to the submenu: the merge file includes by it, and each entry in
    // the group carries it in Categories followed by ';'.
    const QString category = ShellLinks::groupCategory(group);
    EXPECT_TRUE(menu.contains(QStringLiteral("<Category>") + category + QStringLiteral("</Category>")));
    auto inGroup = DesktopEntry::load(xdg.applications() + group + QStringLiteral("/メモ.txt") + Suffix);
    ASSERT_TRUE(inGroup.has_value());
    EXPECT_EQ(inGroup->value(QStringLiteral("Categories")), category + QLatin1Char(';'));
    auto directory = DesktopEntry::load(xdg.applications() + group + QLatin1Char('/') + group + ".directory");
    ASSERT_TRUE(directory.has_value());
    EXPECT_EQ(directory->name(), group);
}

TEST_F(ShellLinksTest, TheMenuMergeFileIsWellFormedWhateverTheGroupIsCalled)
{
    // The name holds &, <, > and double quotes, each of which must be escaped for the merge file
    // to stay well-formed XML.
    const QString group = QStringLiteral("A&B <x> \"y\"");
    ASSERT_TRUE(ShellLinks::fCreateShellFolder(GetSpecialFolderPath(SpecialFolder::Programs), group));
    QXmlStreamReader xml(test::readFile(ShellLinks::groupMenuFile(group)));
    // path holds the element names from the root, so "Menu/Menu/Name" picks the nested submenu's
    // name and not the outer Applications menu's.
    QStringList path;
    QString submenuName;
    QString directory;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            const QString where = path.join(QLatin1Char('/'));
            // readElementText consumes the end element too, so the isEndElement branch never sees
            // it; the name is removed from path by hand after these two cases.
            if (where == QLatin1String("Menu/Menu/Name"))
                submenuName = xml.readElementText();
            else if (where == QLatin1String("Menu/Menu/Directory"))
                directory = xml.readElementText();
            else
                continue;
            path.removeLast();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    // Any unescaped special character in the group name would make the parse fail here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(submenuName, group);
    EXPECT_EQ(directory, group + QStringLiteral(".directory"));
    EXPECT_EQ(XdgFolders::validate(xdg.applications() + group + QLatin1Char('/') + directory), QString());
}

TEST_F(ShellLinksTest, WithoutAGroupBothCallsLandInApplications)
{
    const QString doc = item(QStringLiteral("a.txt"));
    // With an empty group, ProgramsOrGroup writes a single shortcut directly in applications and
    // makes no subfolder.
    const auto outcome = ShortcutMaking::CreateShortcuts(ShortcutMaking::ProgramsOrGroup, QString(), {doc});
    EXPECT_TRUE(outcome.failedNames.isEmpty());
    EXPECT_EQ(XdgFolders::filesBelow(xdg.applications()), QStringList{QStringLiteral("a.txt") + Suffix});
}

TEST_F(ShellLinksTest, BadGroupNamesMakeNothingAndEachItemFails)
{
    const QString doc = item(QStringLiteral("a.txt"));
    // A slash, a parent reference and a newline are each expected to be refused. Then no folder is
    // made, and the item is reported as failed.
    for (const QString &group : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("x\ny")}) {
        EXPECT_FALSE(ShellLinks::fCreateShellFolder(GetSpecialFolderPath(SpecialFolder::Programs), group));
        const auto outcome = ShortcutMaking::CreateShortcuts(ShortcutMaking::ProgramsOrGroup, group, {doc});
        EXPECT_EQ(outcome.failedNames, QStringList{QStringLiteral("a.txt")});
    }
}

TEST_F(ShellLinksTest, NamesWithBlanksQuotesAndJapaneseStartTheRightThing)
{
    // A program that leaves a mark, under a name full of characters that need quoting.
    QDir().mkpath(items.filePath(QStringLiteral("dir with 'quotes' $HOME")));
    const QString marker = items.filePath(QStringLiteral("ran"));
    // The script writes its own $0 to the marker file. Its name adds double quotes, backticks, a
    // percent sign and a backslash, all of which the Exec line must carry through unchanged.
    const QString program = item(QStringLiteral("dir with 'quotes' $HOME/起動 \"する\" `x` 100% \\back.sh"),
                                 "#!/bin/sh\nprintf '%s\\n' \"$0\" > '" + QFile::encodeName(marker) + "'\n", true);
    // This item is not executable, so it is treated as a document to be opened rather than run.
    const QString document = item(QStringLiteral("文書 \"a\" $b & c.txt"));

    const auto outcome =
        ShortcutMaking::CreateShortcuts(ShortcutMaking::ProgramsOrGroup, QString(), {program, document});
    ASSERT_TRUE(outcome.failedNames.isEmpty());

    // itemName gives the base of the shortcut's file name, so the tests do not spell out how the
    // awkward names are rendered.
    const QString programLink = xdg.applications() + ShellLinks::itemName(program) + Suffix;
    const QString documentLink = xdg.applications() + ShellLinks::itemName(document) + Suffix;
    EXPECT_EQ(XdgFolders::validate(programLink), QString());
    EXPECT_EQ(XdgFolders::validate(documentLink), QString());

    auto programEntry = DesktopEntry::load(programLink);
    ASSERT_TRUE(programEntry.has_value());
    // Name is the item name followed by the suffix text without ".desktop".
    EXPECT_EQ(programEntry->name(), ShellLinks::itemName(program) + QString::fromUtf8("へのｼｮｰﾄｶｯﾄ"));
    const QStringList command = programEntry->commandLine();
    // commandLine parses Exec back into arguments. A single argument equal to the program path
    // shows the quoting survived the round trip.
    ASSERT_EQ(command, QStringList{program});
    // Really started: the program reports its own path.
    ASSERT_EQ(QProcess::execute(command.first(), command.mid(1)), 0);
    EXPECT_EQ(test::readFile(marker), QFile::encodeName(program) + "\n");

    auto documentEntry = DesktopEntry::load(documentLink);
    ASSERT_TRUE(documentEntry.has_value());
    // Documents are opened through xdg-open, with the document's path as its only argument.
    EXPECT_EQ(documentEntry->commandLine(), (QStringList{QStringLiteral("xdg-open"), document}));
}

TEST_F(ShellLinksTest, ADesktopEntryShortcutStartsWhatTheEntryStarts)
{
    // The Exec line quotes a path containing a blank and passes a flag.
    const QString entry = item(QStringLiteral("tool.desktop"),
                               "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"/opt/my tool/run\" --flag\n"
                               "Icon=utilities-terminal\n");
    // The shortcut takes over the entry's own command and icon, so its parsed command is the
    // original two arguments.
    const auto outcome = ShortcutMaking::CreateShortcuts(SpecialFolder::Startup, QString(), {entry});
    ASSERT_TRUE(outcome.failedNames.isEmpty());
    const QString link = xdg.autostart() + QStringLiteral("tool.desktop") + Suffix;
    EXPECT_EQ(XdgFolders::validate(link), QString());
    auto written = DesktopEntry::load(link);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->commandLine(), (QStringList{QStringLiteral("/opt/my tool/run"), QStringLiteral("--flag")}));
    EXPECT_EQ(written->icon(), QStringLiteral("utilities-terminal"));
}

TEST_F(ShellLinksTest, AnUnresolvableFolderMakesNothing)
{
    // XDG_DATA_HOME is set to a regular file's path. The test expects Startup to report
    // folderMissing and nothing to be written to autostart.
    qputenv("XDG_DATA_HOME", QFile::encodeName(item(QStringLiteral("a file, not a folder"))));
    const auto outcome = ShortcutMaking::CreateShortcuts(SpecialFolder::Startup, QString(), {items.path()});
    EXPECT_TRUE(outcome.folderMissing);
    EXPECT_TRUE(XdgFolders::filesBelow(xdg.autostart()).isEmpty());
}

} // namespace
} // namespace zuno
