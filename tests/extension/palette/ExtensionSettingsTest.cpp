/*
 * Checks reading and writing the palette's settings file, a list of quoted lines each ended by CR
 * LF. The lines hold top, left, sound, always-on-top and idle minutes, then one line per warp
 * folder. Tests build byte images with `lines` and feed them to loadBytes, or to load on a
 * temporary folder, then compare the resulting ExtensionSettings and LoadResult. content and save
 * are held to the exact bytes they write. The cases fix which text means off, how numbers are
 * read, what short, empty, missing or unwritable files do, and that a CP932 file decodes.
 */
#include "extension/palette/core/ExtensionSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

// Wraps each value in double quotes and ends it with CR LF, so lines({" 0", "True"}) gives "\"
// 0\"\r\n\"True\"\r\n", the layout content writes.
QByteArray lines(std::initializer_list<const char *> values)
{
    QByteArray bytes;
    for (const char *value : values)
        bytes += QByteArray("\"") + value + "\"\r\n";
    return bytes;
}

// Loads the bytes into default settings and records a non-fatal failure when the LoadResult is not
// the one expected.
ExtensionSettings loaded(const QByteArray &bytes, ExtensionSettingsFile::LoadResult expected)
{
    ExtensionSettings settings;
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(bytes, settings), expected);
    return settings;
}

TEST(ExtensionSettingsFile, WritesSevenLinesForTwoWarpFoldersAndReadsThemBack)
{
    ExtensionSettings settings;
    settings.Top = 1200;
    settings.Left = 3000;
    settings.SoundOn = true;
    settings.AlwaysOnTop = false;
    settings.AutoMinimizeMinutes = 5;
    settings.WarpFolders = {QStringLiteral("/home/user/写真"), QStringLiteral("/tmp/with blank, comma")};

    // Numbers are written with a leading blank, and false is written as " False" while true is
    // "True" with no blank. Folder text goes out as it is, comma and blank included.
    const QByteArray expected = "\" 1200\"\r\n\" 3000\"\r\n\"True\"\r\n\" False\"\r\n\" 5\"\r\n"
                                "\"/home/user/写真\"\r\n\"/tmp/with blank, comma\"\r\n";
    // With false as the second argument the real Top and Left are written; with true they become
    // "0" (see MinimisedPaletteStoresZeroPositions).
    EXPECT_EQ(ExtensionSettingsFile::content(settings, false), expected);

    QTemporaryDir dir;
    const QString path = ExtensionSettingsFile::pathIn(dir.path());
    ASSERT_TRUE(ExtensionSettingsFile::save(path, settings, false));
    ExtensionSettings back;
    EXPECT_EQ(ExtensionSettingsFile::load(path, back), ExtensionSettingsFile::LoadResult::Loaded);
    EXPECT_EQ(back, settings);
}

TEST(ExtensionSettingsFile, OnlyBlankFalseMeansOff)
{
    struct Case {
        const char *text;
        bool on;
    };
    // Only the exact text " False", one blank then a capital F, reads as off. "False" without the
    // blank, a lower-case " false", two blanks or an empty line all read as on.
    const Case cases[] = {{" False", false}, {"False", true},  {"True", true},
                          {"", true},        {" false", true}, {"  False", true}};
    for (const Case &c : cases) {
        // The same text goes to both the sound and the always-on-top lines, so both flags are
        // checked against one expectation.
        const ExtensionSettings s =
            loaded(lines({" 0", " 0", c.text, c.text, " 0"}), ExtensionSettingsFile::LoadResult::Loaded);
        EXPECT_EQ(s.SoundOn, c.on) << '"' << c.text << '"';
        EXPECT_EQ(s.AlwaysOnTop, c.on) << '"' << c.text << '"';
    }
}

TEST(ExtensionSettingsFile, FiveLinesGiveNoWarpFolders)
{
    ExtensionSettings settings;
    // A folder left from before must be cleared by a file that ends right after the minutes line.
    settings.WarpFolders = {QStringLiteral("/left/over")};
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(lines({" 15", " 30", "True", "True", " 4"}), settings),
              ExtensionSettingsFile::LoadResult::Loaded);
    EXPECT_EQ(settings.WarpCount(), 0);
    EXPECT_EQ(settings.Top, 15);
    EXPECT_EQ(settings.Left, 30);
    EXPECT_EQ(settings.AutoMinimizeMinutes, 4);
}

TEST(ExtensionSettingsFile, ShortFileReportsTheFaultAndKeepsWhatWasRead)
{
    ExtensionSettings settings;
    settings.AutoMinimizeMinutes = 7;
    // Four lines end before the minutes. The load reports ReadFailed, yet the four values read are
    // kept and the minutes keep their earlier 7.
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(lines({" 450", "-90", " False", "True"}), settings),
              ExtensionSettingsFile::LoadResult::ReadFailed);
    EXPECT_EQ(settings.Top, 450);
    EXPECT_EQ(settings.Left, -90);
    EXPECT_FALSE(settings.SoundOn);
    EXPECT_TRUE(settings.AlwaysOnTop);
    EXPECT_EQ(settings.AutoMinimizeMinutes, 7); // never read

    ExtensionSettings empty;
    // An empty file fails at its first line and leaves the settings equal to default ones.
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(QByteArray(), empty), ExtensionSettingsFile::LoadResult::ReadFailed);
    EXPECT_EQ(empty, ExtensionSettings());
}

TEST(ExtensionSettingsFile, MinutesThatDoNotFitAreAReadingFault)
{
    ExtensionSettings settings;
    // Minutes too large to fit fail the read. Left shows that the lines before were taken, and the
    // minutes come out as 0.
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(lines({" 1", " 2", "True", "True", " 99999999999"}), settings),
              ExtensionSettingsFile::LoadResult::ReadFailed);
    EXPECT_EQ(settings.Left, 2);
    EXPECT_EQ(settings.AutoMinimizeMinutes, 0);
}

TEST(ExtensionSettingsFile, NumbersAreReadByTheirLeadingValue)
{
    struct Case {
        const char *top;
        double value;
    };
    // Top takes the leading number of its line, so "  7.5" gives 7.5 and " 12abc" gives 12; a line
    // with no number gives 0.
    const Case cases[] = {{" 1200", 1200}, {"-150", -150}, {"abc", 0}, {"", 0}, {" 12abc", 12}, {"  7.5", 7.5}};
    for (const Case &c : cases) {
        const ExtensionSettings s =
            loaded(lines({c.top, " 0", "True", "True", " 0"}), ExtensionSettingsFile::LoadResult::Loaded);
        EXPECT_EQ(s.Top, c.value) << c.top;
    }
    // Minutes are rounded, halves to the even neighbour.
    EXPECT_EQ(loaded(lines({" 0", " 0", "True", "True", " 2.5"}), ExtensionSettingsFile::LoadResult::Loaded)
                  .AutoMinimizeMinutes,
              2);
    EXPECT_EQ(loaded(lines({" 0", " 0", "True", "True", " 3.5"}), ExtensionSettingsFile::LoadResult::Loaded)
                  .AutoMinimizeMinutes,
              4);
}

TEST(ExtensionSettingsFile, MinimisedPaletteStoresZeroPositions)
{
    ExtensionSettings settings;
    settings.Top = 1200;
    settings.Left = 3000;
    settings.AutoMinimizeMinutes = 3;
    settings.WarpFolders = {QStringLiteral("/a")};
    // With true the positions are written as "0" with no leading blank, unlike the " 1200" of the
    // normal case; the minutes and folder lines are written as usual.
    EXPECT_EQ(ExtensionSettingsFile::content(settings, true),
              QByteArray("\"0\"\r\n\"0\"\r\n\" False\"\r\n\" False\"\r\n\" 3\"\r\n\"/a\"\r\n"));
}

TEST(ExtensionSettingsFile, WarpCaptionsKeepTheirOrderAndText)
{
    ExtensionSettings settings;
    // A leading blank, a repeated folder and half-width katakana must all survive a write and a
    // read unchanged and in their order.
    settings.WarpFolders = {QStringLiteral("/z/last"), QStringLiteral("/a/first"), QStringLiteral(" /lead blank"),
                            QStringLiteral("/a/first"), QStringLiteral("/データ/ﾃﾞｰﾀ")};
    ExtensionSettings back;
    EXPECT_EQ(ExtensionSettingsFile::loadBytes(ExtensionSettingsFile::content(settings, false), back),
              ExtensionSettingsFile::LoadResult::Loaded);
    EXPECT_EQ(back.WarpFolders, settings.WarpFolders);
}

TEST(ExtensionSettingsFile, LoadsAFileWrittenInCodePage932)
{
    // "C:\ソフト\データ" and "D:\ﾃﾞｰﾀ" as a CP932 file holds them; "ソ" ends in the byte 0x5C.
    const QByteArray cp932 = "\" 1200\"\r\n\" 3000\"\r\n\"True\"\r\n\"True\"\r\n\" 3\"\r\n"
                             "\"C:\\\x83\x5c\x83\x74\x83\x67\\\x83\x66\x81\x5b\x83\x5e\"\r\n"
                             "\"D:\\\xc3\xde\xb0\xc0\"\r\n";
    QTemporaryDir dir;
    const QString path = ExtensionSettingsFile::pathIn(dir.path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp932);
    file.close();

    ExtensionSettings settings;
    // load must decode these raw bytes as CP932, not UTF-8, for the folder names below to compare
    // equal.
    ASSERT_EQ(ExtensionSettingsFile::load(path, settings), ExtensionSettingsFile::LoadResult::Loaded);
    EXPECT_EQ(settings.Top, 1200);
    EXPECT_EQ(settings.Left, 3000);
    EXPECT_TRUE(settings.SoundOn);
    EXPECT_TRUE(settings.AlwaysOnTop);
    EXPECT_EQ(settings.AutoMinimizeMinutes, 3);
    EXPECT_EQ(settings.WarpFolders, QStringList({QStringLiteral("C:\\ソフト\\データ"), QStringLiteral("D:\\ﾃﾞｰﾀ")}));
}

TEST(ExtensionSettingsFile, MissingFileLeavesTheSettingsAlone)
{
    QTemporaryDir dir;
    ExtensionSettings settings;
    settings.SoundOn = true;
    const ExtensionSettings before = settings;
    // The new folder has no settings file, so load gives OpenFailed and even the SoundOn set
    // before stays as it was.
    EXPECT_EQ(ExtensionSettingsFile::load(ExtensionSettingsFile::pathIn(dir.path()), settings),
              ExtensionSettingsFile::LoadResult::OpenFailed);
    EXPECT_EQ(settings, before);
}

TEST(ExtensionSettingsFile, FailedSaveLeavesThePreviousFileWhole)
{
    QTemporaryDir dir;
    // A folder in the way of the file: it cannot be replaced.
    const QString path = ExtensionSettingsFile::pathIn(dir.path());
    // mkpath creates a directory at the settings path itself.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(ExtensionSettingsFile::save(path, ExtensionSettings(), false));
    // save reports failure, and the directory is still there, so save did not remove what stood at
    // the path.
    EXPECT_TRUE(QFileInfo(path).isDir());

    // A folder that does not exist.
    EXPECT_FALSE(ExtensionSettingsFile::save(dir.path() + "/missing/ZunoEx.ini", ExtensionSettings(), false));
}

} // namespace
} // namespace zuno
