// Starting entries and opening documents with real child processes that record how they started.
#include "launcher/core/EntryStarter.h"

#include "support/RealDesktopPlatform.h"
#include "support/StartRecorder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

using test::canonical;
using test::StartRecord;
using test::StartRecorder;

// The carriage-return character that joins the two lines of each expected message below, so the
// starter's message text must use it between its lines rather than a newline.
const QChar CR(13);

// Each test gets a fresh temporary root holding three folders: a records folder for the recorder,
// the program folder the starter is built with, and an application folder whose name holds
// Japanese characters and a space, so that quoting and non-ASCII paths are exercised on every
// start.
class EntryStarterTest : public ::testing::Test
{
  protected:
    // The folders must exist before the recorder and starter are built over them. The current
    // folder is set last, so expectBackInProgramFolder has a known starting point. A failed ASSERT
    // here stops the test before any start is attempted.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("records")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("アプリ フォルダ")));
        m_recorder = std::make_unique<StartRecorder>(path(QStringLiteral("records")));
        m_starter = std::make_unique<EntryStarter>(m_platform, programFolder());
        QDir::setCurrent(programFolder());
    }

    // Joins with a forward slash under the temporary root, so path("records") gives
    // "<root>/records".
    QString path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    QString programFolder() const { return path(QStringLiteral("program")); }
    QString appFolder() const { return path(QStringLiteral("アプリ フォルダ")); }

    // StartFile and StartFileCopy both hold the bare file name, which is resolved against folder,
    // and the title is fixed.
    RancherEntry entryFor(const QString &folder, const QString &file) const
    {
        RancherEntry e;
        e.Title = QStringLiteral("エントリ");
        e.AppliFolder = folder;
        e.StartFile = file;
        e.StartFileCopy = file;
        return e;
    }

    // Compares canonical forms so that two spellings of the same folder count as equal. Every
    // start path, including the failures, must leave the process back in the program folder.
    void expectBackInProgramFolder() const { EXPECT_EQ(canonical(QDir::currentPath()), canonical(programFolder())); }

    QTemporaryDir m_root;
    // Really starts child processes, and also keeps the starts, sounds and messages in public
    // lists that the tests read.
    RealDesktopPlatform m_platform;
    std::unique_ptr<StartRecorder> m_recorder;
    std::unique_ptr<EntryStarter> m_starter;
    // Default settings; single tests switch fields such as SoundOn or StartExWithExplorer before a
    // start.
    LauncherSettings m_settings;
};

// The recording script writes one record per run, holding its own name, its working folder and its
// arguments. Since no setting is changed, this also shows that the default settings play the
// program folder's kinou.wav.
TEST_F(EntryStarterTest, AnExecutableStartsInItsFolderWithTheCommandSound)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    const StartOutcome outcome =
        m_starter->startEntry(entryFor(appFolder(), QStringLiteral("editor")), false, m_settings);
    EXPECT_EQ(outcome, StartOutcome::Started);
    // The child runs on its own, so this waits for its record. The size assertion guards the
    // indexing below.
    const std::vector<StartRecord> records = m_recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].program, QStringLiteral("editor"));
    EXPECT_EQ(records[0].folder, canonical(appFolder()));
    EXPECT_TRUE(records[0].arguments.isEmpty());
    EXPECT_EQ(m_platform.sounds, std::vector<QString>{programFolder() + QStringLiteral("/kinou.wav")});
    EXPECT_TRUE(m_platform.messages.empty());
    expectBackInProgramFolder();
}

TEST_F(EntryStarterTest, SoundOffStartsSilently)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    m_settings.SoundOn = false;
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("editor")), false, m_settings),
              StartOutcome::Started);
    EXPECT_TRUE(m_platform.sounds.empty());
    EXPECT_EQ(m_recorder->waitForRecords(1).size(), 1u);
}

// The Exec path is quoted because the application folder has a space in it. %F with no documents
// expands to nothing, so only --new-window reaches the script.
TEST_F(EntryStarterTest, ADesktopEntryStartsFromItsExecLine)
{
    const QString script = m_recorder->writeScript(appFolder(), QStringLiteral("viewer"));
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("viewer.desktop"),
                                    QStringLiteral("\"%1\" --new-window %F").arg(script));
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("viewer.desktop")), false, m_settings),
              StartOutcome::Started);
    const std::vector<StartRecord> records = m_recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, QStringList{QStringLiteral("--new-window")});
    EXPECT_EQ(records[0].folder, canonical(appFolder()));
}

// A default RancherEntry gives Blank. The locked flag gives Locked even though the entry's program
// exists. Neither starts a process, plays a sound or shows a message.
TEST_F(EntryStarterTest, ABlankOrALockedStartDoesNothing)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    EXPECT_EQ(m_starter->startEntry(RancherEntry{}, false, m_settings), StartOutcome::Blank);
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("editor")), true, m_settings),
              StartOutcome::Locked);
    EXPECT_TRUE(m_platform.starts.empty());
    EXPECT_TRUE(m_platform.sounds.empty());
    EXPECT_TRUE(m_platform.messages.empty());
    expectBackInProgramFolder();
}

// Five failures: a missing folder, a missing program, a plain file, a desktop file whose Exec
// cannot be parsed, and a desktop file that does not exist. Only the missing folder gets its own
// outcome and message. Every case shows one critical message with an empty title and returns to
// the program folder.
TEST_F(EntryStarterTest, FailuresShowTheirMessageAndReturnToTheProgramFolder)
{
    // An empty file; QFile creates it without execute permission, so it cannot be started as a
    // program.
    const QString notExecutable = appFolder() + QStringLiteral("/readme.txt");
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The Exec line opens a quote and never closes it, so it cannot be split into arguments.
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("broken.desktop"), QStringLiteral("\"unclosed"));
    const QString folderMissing = QStringLiteral("このファイルは存在しません") + CR +
                                  QStringLiteral("ディスクから削除されたか，移動しています！？");
    const QString cannotStart = QStringLiteral("アプリケーションを実行できません") + CR +
                                QStringLiteral("ファイル管理プログラムから実行してみて下さい");
    struct Case {
        QString folder;
        QString file;
        StartOutcome outcome;
        QString message;
    } cases[] = {
        {path(QStringLiteral("gone")), QStringLiteral("editor"), StartOutcome::FolderMissing, folderMissing},
        {appFolder(), QStringLiteral("missing-program"), StartOutcome::StartFailed, cannotStart},
        {appFolder(), QStringLiteral("readme.txt"), StartOutcome::StartFailed, cannotStart},
        {appFolder(), QStringLiteral("broken.desktop"), StartOutcome::StartFailed, cannotStart},
        {appFolder(), QStringLiteral("absent.desktop"), StartOutcome::StartFailed, cannotStart},
    };
    // A fresh platform and starter for each case keep each message list to that case's single
    // message, which the size check of 1 relies on.
    for (const Case &c : cases) {
        RealDesktopPlatform platform;
        EntryStarter starter(platform, programFolder());
        EXPECT_EQ(starter.startEntry(entryFor(c.folder, c.file), false, m_settings), c.outcome) << c.file.toStdString();
        ASSERT_EQ(platform.messages.size(), 1u) << c.file.toStdString();
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_EQ(platform.messages[0].style, MsgStyle::Critical);
        EXPECT_TRUE(platform.messages[0].title.isEmpty());
        expectBackInProgramFolder();
    }
}

// The first start, with the setting off, records one start. The second start, with
// StartExWithExplorer on, adds the entry and then the extension program, for 3 in all. The third
// start is zunoex from the program folder with its fixed argument.
TEST_F(EntryStarterTest, AFileManagerEntryAlsoStartsTheExtensionProgramWhenAskedTo)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("nautilus"));
    m_recorder->writeScript(programFolder(), QStringLiteral("zunoex"));
    const RancherEntry entry = entryFor(appFolder(), QStringLiteral("nautilus"));

    EXPECT_EQ(m_starter->startEntry(entry, false, m_settings), StartOutcome::Started);
    EXPECT_EQ(m_platform.starts.size(), 1u); // the setting is off

    m_settings.StartExWithExplorer = true;
    EXPECT_EQ(m_starter->startEntry(entry, false, m_settings), StartOutcome::Started);
    ASSERT_EQ(m_platform.starts.size(), 3u);
    EXPECT_EQ(m_platform.starts[2].program, programFolder() + QStringLiteral("/zunoex"));
    EXPECT_EQ(m_platform.starts[2].arguments, QStringList{QStringLiteral("@MzcyYpbzfi@")});

    // Three records: two file manager runs and one extension run. They are counted by program name
    // because the order in which the children write their records is not fixed.
    const std::vector<StartRecord> records = m_recorder->waitForRecords(3);
    ASSERT_EQ(records.size(), 3u);
    int extension = 0;
    for (const StartRecord &r : records) {
        if (r.program == QLatin1String("zunoex")) {
            ++extension;
            EXPECT_EQ(r.arguments, QStringList{QStringLiteral("@MzcyYpbzfi@")});
        }
    }
    EXPECT_EQ(extension, 1);
}

// No zunoex script is written, so the extension program cannot start. The outcome is still
// Started, the only message is the extension one, and the entry itself still runs.
TEST_F(EntryStarterTest, AMissingExtensionProgramDoesNotUndoTheStart)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("thunar"));
    m_settings.StartExWithExplorer = true;
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("thunar")), false, m_settings),
              StartOutcome::Started);
    EXPECT_EQ(m_platform.messageTexts(), QStringList{QStringLiteral("拡張機能が起動できません")});
    EXPECT_EQ(m_recorder->waitForRecords(1).size(), 1u);
}

// The table shows the rules: explorer.exe matches in any case, and a .desktop name matches when
// its last dotted part before the suffix is a manager name, as in org.gnome.Nautilus.desktop. A
// name that only begins with a manager name, such as nautilus-extra, does not match.
TEST(EntryStarterNames, FileManagersAreRecognised)
{
    struct Case {
        const char *name;
        bool fileManager;
    } cases[] = {
        {"explorer.exe", true},
        {"EXPLORER.EXE", true},
        {"nautilus", true},
        {"dolphin", true},
        {"org.gnome.Nautilus.desktop", true},
        {"thunar.desktop", true},
        {"pcmanfm-qt", true},
        {"gedit", false},
        {"nautilus-extra", false},
        {"org.gnome.gedit.desktop", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntryStarter::isFileManager(QString::fromLatin1(c.name)), c.fileManager) << c.name;
}

// openDocuments returns the number of processes started, one per document. The first document name
// has a space and Japanese characters, so it must arrive as a single argument.
// ASSERT_NO_FATAL_FAILURE stops this test if a fatal check inside the helper fails.
TEST_F(EntryStarterTest, EachDroppedDocumentStartsItsOwnProcess)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    const QStringList documents = {path(QStringLiteral("メモ 1.txt")), path(QStringLiteral("memo2.txt"))};
    EXPECT_EQ(m_starter->openDocuments(entryFor(appFolder(), QStringLiteral("editor")), documents), 2);
    ASSERT_NO_FATAL_FAILURE(m_recorder->expectOneProcessPerDocument(documents, appFolder()));
    EXPECT_TRUE(m_platform.messages.empty());
    expectBackInProgramFolder();
}

// commandFor builds the full command without starting anything, with the program path first. %f is
// replaced in place by the document. Without a file code, documents go after the Exec arguments.
// The real run then shows the same arguments after the program.
TEST_F(EntryStarterTest, DocumentsGoWhereADesktopEntryWantsThem)
{
    const QString script = m_recorder->writeScript(appFolder(), QStringLiteral("viewer"));
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("with-code.desktop"),
                                    QStringLiteral("\"%1\" %f --after").arg(script));
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("without-code.desktop"),
                                    QStringLiteral("\"%1\" --only").arg(script));
    const QString doc = path(QStringLiteral("a.txt"));
    EXPECT_EQ(EntryStarter::commandFor(appFolder() + QStringLiteral("/with-code.desktop"), {doc}),
              (QStringList{script, doc, QStringLiteral("--after")}));
    EXPECT_EQ(EntryStarter::commandFor(appFolder() + QStringLiteral("/without-code.desktop"), {doc}),
              (QStringList{script, QStringLiteral("--only"), doc}));
    EXPECT_EQ(m_starter->openDocuments(entryFor(appFolder(), QStringLiteral("with-code.desktop")), {doc}), 1);
    const std::vector<StartRecord> records = m_recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, (QStringList{doc, QStringLiteral("--after")}));
}

// Sets environment variables for the life of a test step and restores them afterwards.
class Environment
{
  public:
    // Keeps whether the variable was set, and its old value, before changing it, so that the
    // destructor can put it back.
    void set(const char *name, const QByteArray &value)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value);
    }
    // Saved the same way as set, so a variable that was set beforehand gets its value back
    // afterwards.
    void unset(const char *name)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qunsetenv(name);
    }
    // Restores in reverse order, so a variable changed twice ends with the value it had before the
    // first change. A variable that was unset before is unset again, not set to empty.
    ~Environment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

  private:
    // Keeps the name pointer, not a copy of the characters, so the name must outlive the object;
    // every caller here passes a string literal.
    struct Saved {
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

// Each case rewrites entry.desktop, clears earlier records and starts the entry. The cases cover
// %i giving --icon and the icon name, %c giving the Name[ja] translation, %k giving the desktop
// file path, and %i giving nothing without Icon=. They also cover a code inside an argument,
// appended documents, Path= as the working folder, and Terminal=true running the terminal with -e.
TEST_F(EntryStarterTest, DesktopEntriesStartByTheDesktopEntryRules)
{
    const QString script = m_recorder->writeScript(appFolder(), QStringLiteral("viewer"));
    const QString workFolder = path(QStringLiteral("work"));
    const QString terminals = path(QStringLiteral("terminals"));
    ASSERT_TRUE(QDir().mkpath(workFolder));
    ASSERT_TRUE(QDir().mkpath(terminals));
    // Both terminal scripts live in a folder that goes first on PATH. The chosen one's full path
    // is what $TERMINAL names. x-terminal-emulator is found through PATH only when TERMINAL is
    // unset.
    const QString chosenTerminal = m_recorder->writeScript(terminals, QStringLiteral("my-terminal"));
    m_recorder->writeScript(terminals, QStringLiteral("x-terminal-emulator"));
    const QString doc = path(QStringLiteral("メモ 1.txt"));
    const QString entryFile = appFolder() + QStringLiteral("/entry.desktop");

    struct Case {
        const char *what;
        QString exec;      // after the quoted script path
        QString moreLines; // further keys
        QStringList documents;
        const char *terminal; // $TERMINAL; nullptr = unset (x-terminal-emulator from PATH)
        QString program;      // the recording script that ran
        QString folder;
        QStringList arguments;
    } cases[] = {
        {"icon, translated name, file",
         "%i %c %k",
         "Icon=accessories-text-editor\nName[ja]=記録係\n",
         {},
         nullptr,
         "viewer",
         appFolder(),
         {"--icon", "accessories-text-editor", "記録係", entryFile}},
        {"no icon: %i gives nothing", "--a %i --b", "", {}, nullptr, "viewer", appFolder(), {"--a", "--b"}},
        {"code inside an argument",
         "--file=%f --x",
         "",
         {doc},
         nullptr,
         "viewer",
         appFolder(),
         {"--file=" + doc, "--x"}},
        {"no file code: appended", "--only", "", {doc}, nullptr, "viewer", appFolder(), {"--only", doc}},
        {"Path= is the working folder", "%F", "Path=" + workFolder + "\n", {doc}, nullptr, "viewer", workFolder, {doc}},
        {"Terminal=true: $TERMINAL",
         "--t %f",
         "Terminal=true\n",
         {doc},
         "my-terminal",
         "my-terminal",
         appFolder(),
         {"-e", script, "--t", doc}},
        {"Terminal=true: x-terminal-emulator",
         "--t",
         "Terminal=true\n",
         {},
         nullptr,
         "x-terminal-emulator",
         appFolder(),
         {"-e", script, "--t"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new Environment for each case restores PATH, LC_ALL and TERMINAL before the next case.
        // LC_ALL=ja_JP.UTF-8 is what makes %c pick Name[ja].
        Environment environment;
        environment.set("LC_ALL", "ja_JP.UTF-8");
        // Putting the terminals folder first means these scripts are found before any other
        // program of the same name on PATH.
        environment.set("PATH", QFile::encodeName(terminals) + ':' + qgetenv("PATH"));
        if (c.terminal)
            environment.set("TERMINAL", QFile::encodeName(chosenTerminal));
        else
            environment.unset("TERMINAL");
        StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("entry.desktop"),
                                        QStringLiteral("\"%1\" ").arg(script) + c.exec, c.moreLines);
        // Removes the records of earlier cases so that waitForRecords(1) sees only this case's
        // run.
        for (const QString &record : QDir(path(QStringLiteral("records"))).entryList(QDir::Files))
            QFile::remove(path(QStringLiteral("records/")) + record);

        const RancherEntry entry = entryFor(appFolder(), QStringLiteral("entry.desktop"));
        // Cases without documents go through startEntry, and the others through openDocuments,
        // which returns 1 for the single document.
        if (c.documents.isEmpty())
            EXPECT_EQ(m_starter->startEntry(entry, false, m_settings), StartOutcome::Started);
        else
            EXPECT_EQ(m_starter->openDocuments(entry, c.documents), 1);
        const std::vector<StartRecord> records = m_recorder->waitForRecords(1);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].program, c.program);
        EXPECT_EQ(records[0].folder, canonical(c.folder));
        EXPECT_EQ(records[0].arguments, c.arguments);
        expectBackInProgramFolder();
    }
    EXPECT_TRUE(m_platform.messages.empty());
}

// PATH names an empty folder and TERMINAL is unset, so no terminal can be found. The start fails
// with the general cannot-start message, and nothing runs.
TEST_F(EntryStarterTest, ATerminalEntryWithoutATerminalCannotStart)
{
    const QString script = m_recorder->writeScript(appFolder(), QStringLiteral("viewer"));
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("entry.desktop"), QStringLiteral("\"%1\"").arg(script),
                                    QStringLiteral("Terminal=true\n"));
    QTemporaryDir emptyPath;
    Environment environment;
    environment.set("PATH", QFile::encodeName(emptyPath.path()));
    environment.unset("TERMINAL");
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("entry.desktop")), false, m_settings),
              StartOutcome::StartFailed);
    EXPECT_EQ(m_platform.messageTexts(), QStringList{QStringLiteral("アプリケーションを実行できません") + CR +
                                                     QStringLiteral("ファイル管理プログラムから実行してみて下さい")});
    // Read at once, without waiting, since no process should have started.
    EXPECT_TRUE(m_recorder->records().empty());
}

// With the program missing, each of the two documents fails on its own. openDocuments returns 0,
// and one critical message appears per document, in the given text that begins with a space.
TEST_F(EntryStarterTest, DocumentFailuresAreReportedOncePerStepAndTheRestGoesOn)
{
    const QString cannotRun = QStringLiteral(" 実行できません．");
    // A program that is missing: each document's start fails on its own.
    EXPECT_EQ(m_starter->openDocuments(entryFor(appFolder(), QStringLiteral("missing")),
                                       {path(QStringLiteral("a")), path(QStringLiteral("b"))}),
              0);
    EXPECT_EQ(m_platform.messageTexts(), (QStringList{cannotRun, cannotRun}));
    for (const auto &m : m_platform.messages)
        EXPECT_EQ(m.style, MsgStyle::Critical);
    expectBackInProgramFolder();
}

} // namespace
} // namespace zuno
