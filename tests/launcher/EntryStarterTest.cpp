// Starting entries and opening documents with real child processes that record how they started.
#include "launcher/core/EntryStarter.h"

#include "support/StartRecorder.h"
#include "platform/FakePlatform.h"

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

const QChar CR(13);

class EntryStarterTest : public ::testing::Test
{
  protected:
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

    QString path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    QString programFolder() const { return path(QStringLiteral("program")); }
    QString appFolder() const { return path(QStringLiteral("アプリ フォルダ")); }

    RancherEntry entryFor(const QString &folder, const QString &file) const
    {
        RancherEntry e;
        e.Title = QStringLiteral("エントリ");
        e.AppliFolder = folder;
        e.StartFile = file;
        e.StartFileCopy = file;
        return e;
    }

    void expectBackInProgramFolder() const { EXPECT_EQ(canonical(QDir::currentPath()), canonical(programFolder())); }

    QTemporaryDir m_root;
    FakePlatform m_platform;
    std::unique_ptr<StartRecorder> m_recorder;
    std::unique_ptr<EntryStarter> m_starter;
    LauncherSettings m_settings;
};

TEST_F(EntryStarterTest, AnExecutableStartsInItsFolderWithTheCommandSound)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    const StartOutcome outcome =
        m_starter->startEntry(entryFor(appFolder(), QStringLiteral("editor")), false, m_settings);
    EXPECT_EQ(outcome, StartOutcome::Started);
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

TEST_F(EntryStarterTest, FailuresShowTheirMessageAndReturnToTheProgramFolder)
{
    const QString notExecutable = appFolder() + QStringLiteral("/readme.txt");
    QFile file(notExecutable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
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
    for (const Case &c : cases) {
        FakePlatform platform;
        EntryStarter starter(platform, programFolder());
        EXPECT_EQ(starter.startEntry(entryFor(c.folder, c.file), false, m_settings), c.outcome) << c.file.toStdString();
        ASSERT_EQ(platform.messages.size(), 1u) << c.file.toStdString();
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_EQ(platform.messages[0].style, MsgStyle::Critical);
        EXPECT_TRUE(platform.messages[0].title.isEmpty());
        expectBackInProgramFolder();
    }
}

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

TEST_F(EntryStarterTest, AMissingExtensionProgramDoesNotUndoTheStart)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("thunar"));
    m_settings.StartExWithExplorer = true;
    EXPECT_EQ(m_starter->startEntry(entryFor(appFolder(), QStringLiteral("thunar")), false, m_settings),
              StartOutcome::Started);
    EXPECT_EQ(m_platform.messageTexts(), QStringList{QStringLiteral("拡張機能が起動できません")});
    EXPECT_EQ(m_recorder->waitForRecords(1).size(), 1u);
}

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

TEST_F(EntryStarterTest, EachDroppedDocumentStartsItsOwnProcess)
{
    m_recorder->writeScript(appFolder(), QStringLiteral("editor"));
    const QStringList documents = {path(QStringLiteral("メモ 1.txt")), path(QStringLiteral("memo2.txt"))};
    EXPECT_EQ(m_starter->openDocuments(entryFor(appFolder(), QStringLiteral("editor")), documents), 2);
    ASSERT_NO_FATAL_FAILURE(m_recorder->expectOneProcessPerDocument(documents, appFolder()));
    EXPECT_TRUE(m_platform.messages.empty());
    expectBackInProgramFolder();
}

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
