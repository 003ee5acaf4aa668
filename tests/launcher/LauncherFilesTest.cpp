/*
 * Checks how LauncherFiles reads and writes the launcher's two files: the registration file
 * zuno.prg, made of quoted CRLF-ended lines, and the six-line settings file zunorun.ini. Each test
 * gets a fresh temporary folder and writes raw bytes there with the fixture helpers. It then runs
 * load into a LauncherModel and save back out, collecting every FileMessage in order so that text,
 * style code and title can be checked. The load outcome tells start-up how to go on. Registrations
 * that load without usable settings are held inside the LauncherFiles object and merged back on
 * the next save. The merge rule, entriesToSave, is also tested on its own.
 */
#include "launcher/core/LauncherFiles.h"

#include "common/NarrowText.h"
#include "support/FullDisk.h"
#include "support/LauncherFileFixture.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace zuno;
using namespace zuno::test;

namespace
{

class LauncherFilesTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    // Members are built in declaration order, so dir must stay above files, which takes the folder
    // path when it is constructed.
    LauncherFiles files{dir.path()};
    LauncherModel model;
    // The messages the files reported, in order, as the window would show them.
    std::vector<FileMessage> messages;

    // Appends every message the load returned and hands back only the outcome, so messages from
    // several loads pile up until a test clears them.
    LauncherFiles::LoadOutcome load(LauncherModel &into)
    {
        LauncherFiles::LoadResult result = files.load(into);
        messages.insert(messages.end(), result.messages.begin(), result.messages.end());
        return result.outcome;
    }
    // save reports a message only when it fails, so an empty optional means success and this
    // returns true.
    bool save(const LauncherModel &from, bool minimized)
    {
        const std::optional<FileMessage> failure = files.save(from, minimized);
        if (failure)
            messages.push_back(*failure);
        return !failure;
    }

    QString prgPath() const { return dir.filePath(QStringLiteral("zuno.prg")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("zunorun.ini")); }

    void writePrg(const QByteArray &bytes) { writeFile(prgPath(), bytes); }
    void writeIni(const QByteArray &bytes = defaultSettings()) { writeFile(iniPath(), bytes); }

    // Sets the count to " 3" whatever header is passed in. Entries 1 and 3 are real programs and
    // entry 2 is blank, with three empty fields and its number.
    QByteArray threeEntries(Header header = {}) const
    {
        header.count = QStringLiteral(" 3");
        return valueLines(
            header.lines() +
            entryLines(QStringLiteral("エディタ"), QStringLiteral("/usr/bin"), QStringLiteral("gedit"), 1) +
            entryLines(QString(), QString(), QString(), 2) +
            entryLines(QStringLiteral("端末"), QStringLiteral("/usr/bin"), QStringLiteral("xterm"), 3));
    }
};

TEST_F(LauncherFilesTest, ReadsBothFiles)
{
    Header header;
    header.top = QStringLiteral(" 1234.5");
    header.firstShown = QStringLiteral(" 2");
    header.columns = QStringLiteral(" 6");
    header.rows = QStringLiteral(" 3");
    header.shrinkDelay = QStringLiteral(" 0");
    header.singleClick = QStringLiteral("True");
    // The header changes top, first shown, columns, rows, shrink delay and single click; the model
    // checks below read each of them back.
    writePrg(threeEntries(header));
    writeIni(valueLines({QStringLiteral(" False"), QStringLiteral("True"), QStringLiteral(" False"),
                         QStringLiteral("True"), QStringLiteral(" False"), QStringLiteral("True")}));

    EXPECT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(model.WindowTop, 1234); // rounded to whole twips, halves to even
    EXPECT_EQ(model.WindowLeft, 3000);
    EXPECT_EQ(model.FirstShown, 2);
    EXPECT_EQ(model.Columns, 6);
    EXPECT_EQ(model.Rows, 3);
    EXPECT_EQ(model.ShrinkDelay, 0);
    EXPECT_TRUE(model.SingleClickLaunch);
    ASSERT_EQ(model.entryCount(), 3);
    EXPECT_EQ(model.entry(1).Title, QStringLiteral("エディタ"));
    EXPECT_EQ(model.entry(1).startPath(), QStringLiteral("/usr/bin/gedit"));
    // A blank in the middle stays a blank slot, so entries after it keep their 1-based positions.
    EXPECT_TRUE(model.entry(2).isBlank());
    EXPECT_EQ(model.entry(3).StartFile, QStringLiteral("xterm"));
    // The six flags compare in the same order as the six lines written to zunorun.ini.
    const LauncherSettings expected{false, true, false, true, false, true};
    EXPECT_EQ(model.settings, expected);
}

TEST_F(LauncherFilesTest, FirstRunShowsBothMessagesAndSavingCreatesBothFiles)
{
    // Neither file exists, so both messages appear: the missing registration first, then the
    // failed settings read.
    EXPECT_EQ(load(model), LauncherFiles::LoadOutcome::StartUpEndsEarly);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("プログラム登録ファイル(zuno.prg)がありません"));
    EXPECT_EQ(styleCode(messages[0].style), 32); // OK with the question icon
    EXPECT_EQ(messages[0].title, QStringLiteral("プログラム登録ファイルオープンエラー"));
    EXPECT_EQ(messages[1].text, QStringLiteral("初期化ファイルの読み込みに失敗しました。"));
    EXPECT_EQ(styleCode(messages[1].style), 16);
    EXPECT_EQ(messages[1].title, QStringLiteral("初期化エラー"));
    // A first run leaves the model exactly as default-constructed.
    EXPECT_EQ(model, LauncherModel{});

    ASSERT_TRUE(save(model, false));
    // Saving the untouched model creates the registration file from the default header, with count
    // " 0" and no entries.
    EXPECT_EQ(readFile(prgPath()), valueLines({" 0", " 0", " 0", "True", " 1", " 10", " 2", " 20000", " False"}));
    EXPECT_EQ(readFile(iniPath()), valueLines({"True", " False", " False", " False", " False", " False"}));
}

TEST_F(LauncherFilesTest, MissingRegistrationWithSettingsLoadsDefaults)
{
    writeIni(valueLines({" False", " False", " False", " False", " False", " False"}));
    // With only the registration missing, loading goes on with defaults, shows one message and
    // still applies the settings read from the file.
    EXPECT_EQ(load(model), LauncherFiles::LoadOutcome::LoadedWithDefaults);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(styleCode(messages[0].style), 32);
    EXPECT_EQ(model.entryCount(), 0);
    EXPECT_FALSE(model.settings.SoundOn);
}

// One registration file to feed to load and the behaviour it must produce.
struct DamagedCase {
    const char *name;
    QByteArray bytes;
    bool broken;     // the "壊れています" message and the launcher closes; otherwise the damaged-part message
    int entriesKept; // when not broken
};

// Fixed seeds give the same bytes on every run. Only the low 8 bits of each generated value are
// kept.
QByteArray randomBytes(qsizetype size, quint32 randomSeed)
{
    QRandomGenerator generator(randomSeed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(generator.generate() & 0xff);
    return bytes;
}

std::vector<DamagedCase> damagedCases()
{
    // Builds a default Header, applies one change to it and returns its lines, so each case
    // differs from a valid file in a single field.
    const auto header = [](auto change) {
        Header h;
        change(h);
        return h.lines();
    };
    const QStringList one = entryLines(QStringLiteral("a"), QStringLiteral("/bin"), QStringLiteral("ls"), 1);
    const QStringList two = entryLines(QStringLiteral("b"), QStringLiteral("/bin"), QStringLiteral("cat"), 2);
    const auto count = [](const char *text) { return [text](Header &h) { h.count = QString::fromLatin1(text); }; };

    QByteArray withNul = valueLines(header(count(" 2")));
    // The explicit length of 5 keeps the embedded NUL: quote, space, NUL, '2', quote. A plain
    // literal would stop at the NUL.
    withNul.replace("\" 2\"", QByteArray("\" \0002\"", 5));

    // Fewer entries than the count is a damaged part (count 3 with two entries keeps 2, and count
    // 32767 is accepted). A file that ends partway through an entry or the header, a non-numeric
    // field, a count of 40000 or any out-of-range header value closes the launcher.
    return {
        {"count 3, two entries", valueLines(header(count(" 3")) + one + two), false, 2},
        {"count 32767, two entries", valueLines(header(count(" 32767")) + one + two), false, 2},
        {"count 1, no entries", valueLines(header(count(" 1"))), false, 0},
        {"ends inside an entry", valueLines(header(count(" 2")) + one + two.mid(0, 3)), true, 0},
        {"ends inside the header", valueLines(header(count(" 0")).mid(0, 6)), true, 0},
        {"empty file", QByteArray(), true, 0},
        {"letters in the count", valueLines(header(count(" 2a")) + one + two), true, 0},
        {"count is a word", valueLines(header(count("two")) + one + two), true, 0},
        {"letters in the top", valueLines(header([](Header &h) { h.top = QStringLiteral("top"); })), true, 0},
        {"random bytes", randomBytes(4096, 7), true, 0},
        {"NUL bytes only", QByteArray(2048, '\0'), true, 0},
        {"NUL inside the count", withNul, true, 0},
        {"10 MB of random bytes", randomBytes(10 * 1024 * 1024, 11), true, 0},
        {"count -5", valueLines(header(count("-5"))), true, 0},
        {"count beyond 16 bits", valueLines(header(count(" 40000")) + one), true, 0},
        {"no columns", valueLines(header([](Header &h) { h.columns = QStringLiteral(" 0"); })), true, 0},
        {"negative rows", valueLines(header([](Header &h) { h.rows = QStringLiteral("-2"); })), true, 0},
        {"first shown 0", valueLines(header([](Header &h) { h.firstShown = QStringLiteral(" 0"); })), true, 0},
        {"panel wider than a window", valueLines(header([](Header &h) { h.columns = QStringLiteral(" 1000"); })), true,
         0},
        {"negative shrink delay", valueLines(header([](Header &h) { h.shrinkDelay = QStringLiteral("-1"); })), true, 0},
    };
}

TEST_F(LauncherFilesTest, DamagedRegistrationFiles)
{
    // The same model is reused across cases; the settings file is rewritten to its default before
    // every case so only the registration differs.
    for (const DamagedCase &c : damagedCases()) {
        SCOPED_TRACE(c.name);
        messages.clear();
        writePrg(c.bytes);
        writeIni();
        const auto outcome = load(model);
        if (c.broken) {
            EXPECT_EQ(outcome, LauncherFiles::LoadOutcome::CloseLauncher);
            ASSERT_EQ(messages.size(), 1u);
            // The closing message carries a CR line break and no title.
            EXPECT_EQ(messages[0].text,
                      QStringLiteral(
                          "アプリケーション登録用ファイルが壊れています．\r登録ファイル(zuno.prg)を削除して下さい"));
            EXPECT_EQ(styleCode(messages[0].style), 16);
            EXPECT_EQ(messages[0].title, QString());
        } else {
            EXPECT_EQ(outcome, LauncherFiles::LoadOutcome::Loaded);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QStringLiteral("プログラム登録ファイルの一部が破損しています"));
            EXPECT_EQ(styleCode(messages[0].style), 16);
            EXPECT_EQ(messages[0].title, QStringLiteral("プログラム登録ファイルエラー"));
            // Only whole entries that were actually read are kept, for example 2 of a declared 3.
            EXPECT_EQ(model.entryCount(), c.entriesKept);
        }
    }
}

TEST_F(LauncherFilesTest, ShortRegistrationIsSavedWithTheCountOfEntriesRead)
{
    Header header;
    header.count = QStringLiteral(" 3");
    const QStringList one = entryLines(QStringLiteral("a"), QStringLiteral("/bin"), QStringLiteral("ls"), 1);
    const QStringList two = entryLines(QStringLiteral("b"), QStringLiteral("/bin"), QStringLiteral("cat"), 2);
    // The header claims 3 entries but only two follow.
    writePrg(valueLines(header.lines() + one + two));
    writeIni();
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    ASSERT_TRUE(save(model, false));
    Header saved;
    // The saved header carries the number of entries held (2), not the number the file claimed;
    // the entries themselves come back byte for byte.
    saved.count = QStringLiteral(" 2");
    EXPECT_EQ(readFile(prgPath()), valueLines(saved.lines() + one + two));
}

TEST_F(LauncherFilesTest, RoundTripKeepsEverythingAndRenumbersEntries)
{
    // Entry 2 says it is number 7, a blank sits in the middle, Japanese text survives.
    Header header;
    header.count = QStringLiteral(" 3");
    header.spare = QStringLiteral(" False");
    header.singleClick = QStringLiteral("True");
    // The middle entry is written as five raw lines so that its number can be 7 instead of the 2
    // that entryLines would produce.
    const QStringList entries =
        entryLines(QStringLiteral("メモ帳"), QStringLiteral("/opt/メモ"), QStringLiteral("memo.desktop"), 1) +
        QStringList{QStringLiteral("端末"), QStringLiteral("xterm"), QStringLiteral("/usr/bin"),
                    QStringLiteral("xterm"), QStringLiteral("7")} +
        entryLines(QString(), QString(), QString(), 3);
    writePrg(valueLines(header.lines() + entries));
    writeIni(valueLines({" False", "True", "True", " False", "True", " False"}));
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    // The entry number is kept as the text read, not checked against the entry's position.
    EXPECT_EQ(model.entry(2).EntryNo, QStringLiteral("7"));

    ASSERT_TRUE(save(model, false));
    QStringList expected = entries;
    expected[9] = QStringLiteral("2");
    EXPECT_EQ(readFile(prgPath()), valueLines(header.lines() + expected));
    EXPECT_EQ(readFile(iniPath()), valueLines({" False", "True", "True", " False", "True", " False"}));
    // Blanks are four empty lines and their number.
    EXPECT_TRUE(readFile(prgPath()).endsWith("\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"3\"\r\n"));

    LauncherModel again;
    ASSERT_EQ(load(again), LauncherFiles::LoadOutcome::Loaded);
    // Once the in-memory number matches the renumbered file, the reloaded model must equal the
    // saved one in every other field.
    model.entry(2).EntryNo = QStringLiteral("2");
    EXPECT_EQ(again, model);
}

TEST_F(LauncherFilesTest, MinimisedWindowIsSavedAtZero)
{
    writePrg(threeEntries());
    writeIni();
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    ASSERT_TRUE(save(model, true));
    const QByteArray bytes = readFile(prgPath());
    // Top and left come out as "0" without the leading space, followed by the count line " 3".
    EXPECT_TRUE(bytes.startsWith("\"0\"\r\n\"0\"\r\n\" 3\"\r\n")) << bytes.left(40).constData();

    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    EXPECT_EQ(model.WindowTop, 0);
    EXPECT_EQ(model.WindowLeft, 0);
}

TEST_F(LauncherFilesTest, WindowPositionsKeepTheirFractions)
{
    // A header with no entries, used only to get a Loaded starting point.
    writePrg(valueLines(Header{}.lines()));
    writeIni();
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    // Each case gives the position set, the text expected in the file and the whole number read
    // back.
    const struct {
        double top, left;
        const char *topText, *leftText;
        double topRead, leftRead;
    } cases[] = {
        {1454.4, 72, " 1454.4", " 72", 1454, 72},
        {1362.5, 1363.5, " 1362.5", " 1363.5", 1362, 1364}, // halves round to even
        {-15, -0.75, "-15", "-0.75", -15, -1},
    };
    for (const auto &c : cases) {
        model.WindowTop = c.top;
        model.WindowLeft = c.left;
        ASSERT_TRUE(save(model, false));
        // Saved text keeps the fraction, puts a leading space before values that are not negative
        // and writes whole numbers without a decimal point, for example " 72".
        EXPECT_TRUE(readFile(prgPath()).startsWith(valueLines({c.topText, c.leftText})));
        LauncherModel read;
        ASSERT_EQ(load(read), LauncherFiles::LoadOutcome::Loaded);
        // Reading rounds halves to even, so 1362.5 gives 1362 and 1363.5 gives 1364, and -0.75
        // gives -1.
        EXPECT_EQ(read.WindowTop, c.topRead);
        EXPECT_EQ(read.WindowLeft, c.leftRead);
    }
}

TEST_F(LauncherFilesTest, OnlyBlankFalseReadsFalse)
{
    Header header;
    // "False" without the leading space reads as true for both header flags.
    header.spare = QStringLiteral("False");
    header.singleClick = QStringLiteral("False");
    writePrg(valueLines(header.lines()));
    // Only the second line, " False", reads false; "False", "false", " FALSE", "0" and an empty
    // line all read true.
    writeIni(valueLines({"False", " False", "false", " FALSE", "0", ""}));
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    EXPECT_TRUE(model.SpareFlag);
    EXPECT_TRUE(model.SingleClickLaunch);
    const LauncherSettings expected{true, false, true, true, true, true};
    EXPECT_EQ(model.settings, expected);
}

TEST_F(LauncherFilesTest, ReadsRegistrationsWrittenInCodePage932)
{
    Header header;
    header.count = QStringLiteral(" 1");
    QByteArray bytes = valueLines(header.lines());
    // The title line holds raw code page 932 bytes, not UTF-8; load must still yield the expected
    // title.
    bytes += "\"\x83\x81\x83\x82\x92\xa0\"\r\n\"\"\r\n\"C:\"\r\n\"NOTEPAD.EXE\"\r\n\"1\"\r\n"; // メモ帳
    writePrg(bytes);
    writeIni();
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
    ASSERT_EQ(model.entryCount(), 1);
    EXPECT_EQ(model.entry(1).Title, QStringLiteral("メモ帳"));
}

TEST_F(LauncherFilesTest, UnreadableSettingsLeaveAnEmptyPanelButKeepTheRegistrations)
{
    writePrg(threeEntries());
    const QByteArray original = readFile(prgPath());
    // Two unreadable settings cases: the file removed, and a file with only three of its six
    // lines.
    for (const QByteArray &settings : {QByteArray(), valueLines({"True", "True", "True"})}) {
        SCOPED_TRACE(settings.constData());
        messages.clear();
        if (settings.isEmpty())
            QFile::remove(iniPath());
        else
            writeIni(settings);
        // The registrations are read but kept out of the panel: the model has no entries and
        // default settings, and all three entries wait in heldEntries.
        EXPECT_EQ(load(model), LauncherFiles::LoadOutcome::StartUpEndsEarly);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, QStringLiteral("初期化エラー"));
        EXPECT_EQ(model.entryCount(), 0);
        EXPECT_EQ(model.settings, LauncherSettings{});
        EXPECT_EQ(files.heldEntries().size(), 3u);

        // Saving what the panel shows must not drop the registrations.
        ASSERT_TRUE(save(model, false));
        // The save merges the held entries back, so the file comes out identical to what was
        // loaded.
        EXPECT_EQ(readFile(prgPath()), original);
    }

    // Something registered meanwhile stays where it was put (entry 5: blanks before it on the empty
    // panel), and the kept registrations keep theirs.
    writeFile(iniPath(), QByteArray());
    ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::StartUpEndsEarly);
    // Four blanks and then the new entry put it at panel position 5. The held entries take places
    // 1–3, and place 4 stays blank.
    for (int i = 1; i <= 4; ++i)
        model.appendEntry(RancherEntry{});
    RancherEntry added;
    added.Title = QStringLiteral("新規");
    added.AppliFolder = QStringLiteral("/usr/bin");
    added.StartFile = QStringLiteral("true");
    model.appendEntry(added);
    ASSERT_TRUE(save(model, false));
    // The second save must not add the held entries again: the first save merges them and empties
    // the held list.
    ASSERT_TRUE(save(model, false)); // the exit saves twice, to the same content
    writeIni();
    LauncherModel reread;
    ASSERT_EQ(load(reread), LauncherFiles::LoadOutcome::Loaded);
    ASSERT_EQ(reread.entryCount(), 5);
    EXPECT_EQ(reread.entry(1).Title, QStringLiteral("エディタ"));
    EXPECT_EQ(reread.entry(5).Title, QStringLiteral("新規"));
    EXPECT_EQ(reread.entry(5).EntryNo, QStringLiteral("5"));
    EXPECT_TRUE(reread.entry(4).isBlank());
    EXPECT_TRUE(files.heldEntries().empty());
}

TEST(LauncherFilesMerge, PanelEntriesKeepTheirPlacesAndHeldOnesAreNeverLost)
{
    // Builds entries from space-separated titles; "_" stands for a blank entry.
    const auto list = [](const QString &titles) {
        std::vector<RancherEntry> entries;
        for (const QString &title : titles.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            RancherEntry entry;
            if (title != QLatin1String("_")) {
                entry.Title = title;
                entry.AppliFolder = QStringLiteral("/bin");
                entry.StartFile = title;
            }
            entries.push_back(entry);
        }
        return entries;
    };
    struct Case {
        const char *held;
        const char *shown;
        const char *saved;
    } cases[] = {
        {"A B C", "", "A B C"},
        {"A B C", "_ _ _ _ N", "A B C _ N"},       // dropped past the kept ones
        {"A B C", "_ N", "A N C B"},               // dropped on a kept one's place: that one moves to the end
        {"A _ C", "_ N", "A N C"},                 // a kept blank is a free place
        {"A B", "N M _ _ _ P", "N M _ _ _ P A B"}, // every place taken
        {"", "N _ M", "N _ M"},
    };
    // Each saved list is turned back into titles and "_" so that the result can be compared as one
    // string.
    for (const Case &c : cases) {
        QStringList saved;
        for (const RancherEntry &entry :
             LauncherFiles::entriesToSave(list(QString::fromLatin1(c.held)), list(QString::fromLatin1(c.shown))))
            saved << (entry.isBlank() ? QStringLiteral("_") : entry.Title);
        EXPECT_EQ(saved.join(QLatin1Char(' ')), QString::fromLatin1(c.saved)) << c.held << " | " << c.shown;
    }
}

TEST_F(LauncherFilesTest, LineBreaksInsideATextCannotShiftTheFollowingLines)
{
    RancherEntry entry;
    // The CRLF pair and the lone LF each become a single space when saved, keeping every entry at
    // five lines so that StartFile still reads back as "run".
    entry.Title = QStringLiteral("two\r\nlines");
    entry.AppliFolder = QStringLiteral("/tmp/a\nb");
    entry.StartFile = QStringLiteral("run");
    model.appendEntry(entry);
    ASSERT_TRUE(save(model, false));
    writeIni();
    LauncherModel read;
    ASSERT_EQ(load(read), LauncherFiles::LoadOutcome::Loaded);
    ASSERT_EQ(read.entryCount(), 1);
    EXPECT_EQ(read.entry(1).Title, QStringLiteral("two lines"));
    EXPECT_EQ(read.entry(1).AppliFolder, QStringLiteral("/tmp/a b"));
    EXPECT_EQ(read.entry(1).StartFile, QStringLiteral("run"));
}

TEST_F(LauncherFilesTest, RegistrationThatCannotBeOpenedIsReportedAndSettingsAreNotWritten)
{
    // A directory with the registration file's name cannot be opened as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zuno.prg")));
    EXPECT_FALSE(save(model, false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("アプリケーション登録用ファイルが開けません"));
    EXPECT_EQ(styleCode(messages[0].style), 16);
    EXPECT_EQ(messages[0].title, QString());
    // The settings file is written only after the registration file, so this failure stops before
    // it and the settings file is never created.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(LauncherFilesTest, FullDiskKeepsBothOldFilesWholeAndSaysSo)
{
    // A zuno.prg of about 1 KB and one of about 64 KB; the disk takes no more than 100 bytes.
    for (int titleLength : {700, 64 * 1024}) {
        writePrg(threeEntries());
        writeIni();
        const QByteArray oldPrg = readFile(prgPath());
        const QByteArray oldIni = readFile(iniPath());
        messages.clear();
        ASSERT_EQ(load(model), LauncherFiles::LoadOutcome::Loaded);
        model.entry(1).Title = QString(titleLength, QLatin1Char('x'));
        // Changing a setting as well makes sure that a successful settings write would show up as
        // a difference.
        model.settings.SoundOn = false;

        bool savedOk = true;
        {
            // The size limit holds only inside this block, so later reads and the next loop are
            // not affected.
            FileSizeLimit fullDisk(100);
            ASSERT_TRUE(fullDisk.active());
            savedOk = save(model, false);
        }
        EXPECT_FALSE(savedOk) << titleLength;
        // Both files keep their old bytes, whether the new registration would be about 1 KB or
        // about 64 KB.
        EXPECT_EQ(readFile(prgPath()), oldPrg) << titleLength;
        EXPECT_EQ(readFile(iniPath()), oldIni) << titleLength;
        ASSERT_EQ(messages.size(), 1u);
        // Nothing was deleted, so no message may say so.
        EXPECT_EQ(messages[0].text, QStringLiteral("アプリケーション登録用ファイルが開けません"));
        EXPECT_EQ(styleCode(messages[0].style), 16);
        // Only the two data files may remain, so nothing a failed save writes is left behind in
        // the folder.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left
    }
}

TEST_F(LauncherFilesTest, SettingsThatCannotBeWrittenAreReportedAsTheSettingsFile)
{
    // The registration file saves normally, and then writing fails on a directory that has the
    // settings file's name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zunorun.ini")));
    EXPECT_FALSE(save(model, false));
    ASSERT_EQ(messages.size(), 1u);
    // zuno.prg was written: the message names the settings file, not the registration file.
    EXPECT_EQ(messages[0].text, QStringLiteral("初期化ファイルの書き込みに失敗しました。"));
    EXPECT_EQ(messages[0].title, QStringLiteral("初期化エラー"));
    EXPECT_EQ(styleCode(messages[0].style), 16);
    EXPECT_TRUE(QFileInfo(prgPath()).isFile());
}

} // namespace
