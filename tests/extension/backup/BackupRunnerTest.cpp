// Backup and restore runs on real folders, seen through a scripted view: what is copied where, the
// questions and messages in their order and styles, and how a run stops.
#include "extension/backup/core/BackupRunner.h"

#include "BackupTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zuno::test
{

// Each test gets a fresh temporary folder and fresh flag values; the four flag fields are declared
// before flags, and flags before view and runner, because members are built in declaration order
// and both view and runner take flags when they are built.
class BackupRunnerTest : public ::testing::Test
{
  protected:
    // Every path in these tests is built under this folder through at(), so runs never touch
    // anything outside it.
    QTemporaryDir dir;
    bool ConfirmOverwrite = true;
    qint16 OverwriteAnswer = -1;
    bool CopyCancelled = false;
    bool AbortRequested = false;
    // The tests expect what the runner and the scripted view set through flags to show up in these
    // four fields, and read them directly after a run.
    BackupRunFlags flags{ConfirmOverwrite, OverwriteAnswer, CopyCancelled, AbortRequested};
    ScriptedView view{flags};
    BackupRunner runner{view, flags};

    QString at(const QString &rel) const { return dir.filePath(rel); }
    // The kind is worked out from the path text alone, so a file entry can be made for a file that
    // does not exist yet, as the restore tests do.
    static BackupEntry file(const QString &path) { return {path, BackupKind::ofFile(path)}; }
    static BackupEntry folder(const QString &path) { return {path, BackupKind::Folder}; }
    // restoreRun takes a predicate on the entry's index in the list; this one selects every entry.
    static auto all()
    {
        return [](qsizetype) { return true; };
    }
    // The reply to "confirm overwriting?": Yes asks per file, No copies without asking.
    void confirmAnswer(MsgAnswer answer) { view.messageAnswers.push_back(answer); }
};

TEST_F(BackupRunnerTest, BackupThenRestoreReturnsEveryEntryByteForByteWithModesAndTimes)
{
    // Each file gets its own size, mode and nanosecond time, so describeTree shows any mode or
    // time that is not carried over.
    writeFile(at("src/MyDocs/Docs/a.txt"), "alpha", 0600, 1400000000, 1);
    writeFile(at("src/MyDocs/Docs/sub/b.bin"), QByteArray(70000, 'b'), 0755, 1400000001, 2);
    QDir().mkpath(at("src/MyDocs/Docs/sub/empty"));
    // The relative link target is recorded by describeTree, so the copy must stay a link to
    // "a.txt" rather than become a copy of its bytes.
    ASSERT_EQ(::symlink("a.txt", native(at("src/MyDocs/Docs/to-a")).constData()), 0);
    // This file sits beside Docs but is not an entry, so it must survive untouched and still match
    // after the restore.
    writeFile(at("src/MyDocs/outside.txt"), "not in the set");
    // A tree of 121 folders: more than the 101 the folder tables start with.
    for (int i = 0; i < 120; ++i)
        writeFile(
            at(QStringLiteral("src/Many/d%1/deeper/f.txt").arg(i / 2) + (i % 2 ? QString() : QStringLiteral("x"))),
            QByteArray::number(i), 0640, 1450000000 + i, i);
    // The read-only mode 0444 must come through the backup, and the restore must replace this file
    // even after it is rewritten as 0600.
    writeFile(at("src/notes.b.txt"), "notes", 0444, 1300000000, 0);
    QDir().mkpath(at("dest"));
    // Taken before the backup so the whole src tree, including outside.txt, can be compared after
    // the restore.
    const QStringList original = describeTree(at("src"));

    const QList<BackupEntry> entries = {folder(at("src/MyDocs/Docs")), folder(at("src/Many")),
                                        file(at("src/notes.b.txt"))};
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), entries);
    // Answering No means no per-file question is asked, so the confirmation question is the only
    // message.
    EXPECT_TRUE(view.messages == QStringList{BackupRunner::ConfirmQuestion}) << view.messages.join(u'\n').toStdString();
    // The runner is expected to report 121 here, the folder count of the Many tree traced above.
    EXPECT_EQ(runner.GGetSubDirPath(), 121);
    // A folder entry is copied under its last name only: src/MyDocs/Docs lands in dest/Docs, not
    // dest/MyDocs/Docs.
    EXPECT_EQ(describeTree(at("dest/Docs")), describeTree(at("src/MyDocs/Docs")));
    EXPECT_EQ(describeTree(at("dest/Many")), describeTree(at("src/Many")));
    EXPECT_EQ(readFile(at("dest/notes.b.txt")), QByteArray("notes"));
    EXPECT_EQ(modeOf(at("dest/notes.b.txt")), 0444u);

    // The originals are lost (and one changed); restoring brings every entry back to its own place.
    QDir(at("src/MyDocs/Docs")).removeRecursively();
    QDir(at("src/Many")).removeRecursively();
    writeFile(at("src/notes.b.txt"), "changed", 0600);
    confirmAnswer(MsgAnswer::No);
    runner.restoreRun(at("dest"), entries, all());
    // The whole src tree matches again, so each entry went back to its own path with its bytes,
    // modes, times and link.
    EXPECT_EQ(describeTree(at("src")), original);
    // The restore must not create the copy's name (Docs) directly under src.
    EXPECT_FALSE(QFileInfo::exists(at("src/Docs")));
    // Neither run may leave temporary copy files anywhere under the test folder.
    EXPECT_TRUE(temporaryFiles(dir.path()).isEmpty());
}

TEST_F(BackupRunnerTest, NamesThatAreNotUtf8InsideATreeAreCopiedUnderTheSameBytes)
{
    // Shift-JIS names as old archives leave them: "メモ.txt" and a folder "データ" holding "x\xff.bin".
    const QByteArray arc = native(at("src/Arc"));
    // The folder and files are then made with raw byte names through mkdir and open, so no name
    // passes through QString decoding.
    QDir().mkpath(at("src/Arc"));
    ASSERT_EQ(::mkdir((arc + "/\x83\x66\x81\x5b\x83\x5e").constData(), 0755), 0);
    for (const QByteArray &name :
         {QByteArray("/\x83\x81\x83\x82.txt"), QByteArray("/\x83\x66\x81\x5b\x83\x5e/x\xff.bin")}) {
        // Each file holds its own name bytes as content, so the two files hash differently in
        // describeTree.
        const int fd = ::open((arc + name).constData(), O_WRONLY | O_CREAT, 0640);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, name.constData(), static_cast<size_t>(name.size())), name.size());
        ::close(fd);
    }
    QDir().mkpath(at("dest"));
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), {folder(at("src/Arc"))});
    EXPECT_EQ(view.messages, QStringList{BackupRunner::ConfirmQuestion});
    EXPECT_EQ(describeTree(at("dest/Arc")), describeTree(at("src/Arc")));
    // Three lines are expected: the inner folder, the file inside it, and the file beside it.
    EXPECT_EQ(describeTree(at("dest/Arc")).size(), 3);
    // QTemporaryDir cannot remove names it cannot decode.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), at("src/Arc"), at("dest/Arc")});
}

TEST_F(BackupRunnerTest, RunsShowTheirStepsInOrder)
{
    writeFile(at("src/a.txt"), "a");
    writeFile(at("src/F/f.txt"), "f");
    QDir().mkpath(at("dest"));
    const QList<BackupEntry> entries = {file(at("src/a.txt")), folder(at("src/F"))};
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), entries);
    // A backup caption shows the destination after "( ->" with no space, followed by the source
    // path of each entry.
    const QString backupCaption = QStringLiteral("caption バックアップ中 ( ->") + at("dest") + QStringLiteral(") | ");
    // One "events" step comes before each entry's caption, and a second "progress" step follows
    // the last entry before the window is unloaded and restored.
    EXPECT_EQ(view.log,
              (QStringList{QStringLiteral("minimise"), QStringLiteral("message 36 ") + BackupRunner::ConfirmQuestion,
                           QStringLiteral("progress"), QStringLiteral("events"), backupCaption + at("src/a.txt"),
                           QStringLiteral("events"), backupCaption + at("src/F"), QStringLiteral("events"),
                           QStringLiteral("progress"), QStringLiteral("events"), QStringLiteral("unload"),
                           QStringLiteral("restore")}));
    // Answering No is expected to clear ConfirmOverwrite and leave OverwriteAnswer at 1, the same
    // code the scripted confirmation window uses for overwrite.
    EXPECT_FALSE(ConfirmOverwrite);
    EXPECT_EQ(OverwriteAnswer, 1);

    // The same runner and flags are reused, so the second run must not depend on state left by the
    // first.
    view.log.clear();
    confirmAnswer(MsgAnswer::No);
    runner.restoreRun(at("dest"), entries, all());
    // Restore captions differ by entry: a file entry shows the destination folder, while a folder
    // entry shows its own path between "( -> " and " )" and then only its last name.
    EXPECT_EQ(
        view.log,
        (QStringList{QStringLiteral("minimise"), QStringLiteral("message 36 ") + BackupRunner::ConfirmQuestion,
                     QStringLiteral("progress"), QStringLiteral("events"),
                     QStringLiteral("caption 復元中 ( ->") + at("dest") + QStringLiteral(") | ") + at("src/a.txt"),
                     QStringLiteral("events"),
                     QStringLiteral("caption 復元中 ( -> ") + at("src/F") + QStringLiteral(" ) | F"),
                     QStringLiteral("events"), QStringLiteral("progress"), QStringLiteral("events"),
                     QStringLiteral("unload"), QStringLiteral("restore")}));
}

TEST_F(BackupRunnerTest, WithoutEnoughToDoOnlyTheirMessagesAreShown)
{
    writeFile(at("src/a.txt"), "a");
    const QList<BackupEntry> one = {file(at("src/a.txt"))};
    // Style code 0 is the style these tests expect for a message that only reports, as opposed to
    // the codes used for questions.
    const QString insufficient = QStringLiteral("message 0 ") + BackupRunner::InsufficientMessage;
    struct Case {
        const char *name;
        QString destination;
        QList<BackupEntry> entries;
    };
    // An empty destination and an empty list are both refused before the confirmation question or
    // any progress step.
    for (const Case &c : {Case{"empty destination", QString(), one}, Case{"empty list", at("dest"), {}}}) {
        view.log.clear();
        runner.backupRun(c.destination, c.entries);
        EXPECT_EQ(view.log, (QStringList{QStringLiteral("minimise"), insufficient, QStringLiteral("restore")}))
            << c.name;
    }
    view.log.clear();
    // A predicate that selects nothing gets its own message, and the missing dest folder is not
    // created.
    runner.restoreRun(at("dest"), one, [](qsizetype) { return false; });
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("minimise"),
                                     QStringLiteral("message 16 ") + BackupRunner::NothingSelectedMessage,
                                     QStringLiteral("restore")}));
    EXPECT_FALSE(QFileInfo::exists(at("dest")));

    // Restoring with no destination would read the copies from the root: refused like a backup.
    view.log.clear();
    runner.restoreRun(QString(), one, all());
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("minimise"), insufficient, QStringLiteral("restore")}));
    // The refused restore leaves the source file as it was.
    EXPECT_EQ(readFile(at("src/a.txt")), QByteArray("a"));
}

TEST_F(BackupRunnerTest, RestoreCopiesOnlySelectedEntriesAndTrustsTheStoredKind)
{
    writeFile(at("dest/a.txt"), "backed up a");
    writeFile(at("dest/b.txt"), "backed up b");
    writeFile(at("dest/T/t.txt"), "backed up t");
    QDir().mkpath(at("src"));
    // None of the src paths exist, so src/T can only be restored as a folder because its stored
    // kind says so.
    const QList<BackupEntry> entries = {file(at("src/a.txt")), file(at("src/b.txt")), folder(at("src/T"))};
    confirmAnswer(MsgAnswer::No);
    // Index 1 is left out, so b.txt must not be restored while a.txt and the tree T are.
    runner.restoreRun(at("dest"), entries, [](qsizetype i) { return i != 1; });
    EXPECT_EQ(readFile(at("src/a.txt")), QByteArray("backed up a"));
    EXPECT_FALSE(QFileInfo::exists(at("src/b.txt")));
    EXPECT_EQ(readFile(at("src/T/t.txt")), QByteArray("backed up t"));
}

TEST_F(BackupRunnerTest, ConfirmationAsksOnlyForExistingFilesAndKeepsOrOverwritesPerAnswer)
{
    writeFile(at("src/new.txt"), "new");
    writeFile(at("src/a.txt"), "new a");
    writeFile(at("src/b.txt"), "new b");
    writeFile(at("dest/a.txt"), "old a");
    writeFile(at("dest/b.txt"), "old b");
    const QList<BackupEntry> entries = {file(at("src/new.txt")), file(at("src/a.txt")), file(at("src/b.txt"))};
    // Yes means a question for each existing destination file; the destination files a.txt and
    // b.txt exist, new.txt does not.
    confirmAnswer(MsgAnswer::Yes);
    view.confirmAnswers = {2, 1}; // "上書きしない" for a, "上書きする" for b
    runner.backupRun(at("dest"), entries);
    // Only the two destination files that already existed were asked about, in list order.
    EXPECT_EQ(view.confirmed, (QStringList{at("dest/a.txt"), at("dest/b.txt")}));
    EXPECT_EQ(readFile(at("dest/new.txt")), QByteArray("new"));
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("old a"));
    EXPECT_EQ(readFile(at("dest/b.txt")), QByteArray("new b"));
    EXPECT_EQ(view.messages, QStringList{BackupRunner::ConfirmQuestion});
}

TEST_F(BackupRunnerTest, ConfirmationWindowShowsBothFilesNamesDatesAndSizes)
{
    // Both times are local; the expected text pads the month and day but not the hour, so 3:04:05
    // stays one digit while 13:14:15 shows two.
    writeFile(at("src/a.txt"), "12345", 0644, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)).toSecsSinceEpoch(), 0);
    writeFile(at("dest/a.txt"), "12", 0644, QDateTime(QDate(2021, 11, 12), QTime(13, 14, 15)).toSecsSinceEpoch(), 0);
    OverwriteQuestion shown;
    // The subclass copies each question it is shown and then hands it on, so the scripted answer
    // is still given to the run.
    struct Capture : ScriptedView {
        using ScriptedView::ScriptedView;
        OverwriteQuestion *into = nullptr;
        void confirmOverwrite(const OverwriteQuestion &q) override
        {
            *into = q;
            ScriptedView::confirmOverwrite(q);
        }
    } capture{flags};
    capture.into = &shown;
    capture.messageAnswers = {MsgAnswer::Yes};
    // Answer 2 keeps the old file, so the question's contents can be checked without the
    // destination changing.
    capture.confirmAnswers = {2};
    BackupRunner(capture, flags).backupRun(at("dest"), {file(at("src/a.txt"))});
    EXPECT_EQ(shown.sourceName, at("src/a.txt"));
    EXPECT_EQ(shown.sourceDate, QStringLiteral("2020/01/02 3:04:05"));
    EXPECT_EQ(shown.sourceSize, QStringLiteral("5"));
    EXPECT_EQ(shown.destName, at("dest/a.txt"));
    EXPECT_EQ(shown.destDate, QStringLiteral("2021/11/12 13:14:15"));
    EXPECT_EQ(shown.destSize, QStringLiteral("2"));
}

TEST_F(BackupRunnerTest, StopEverythingStopsAtOnceAndALaterRunStillAsks)
{
    // Every source file, in the tree T and beside it, has an older copy in dest, so each copy
    // would ask.
    for (const char *name : {"a.txt", "b.txt"}) {
        writeFile(at(QStringLiteral("src/T/") + QLatin1String(name)), "new");
        writeFile(at(QStringLiteral("dest/T/") + QLatin1String(name)), "old");
        writeFile(at(QStringLiteral("src/") + QLatin1String(name)), "new");
        writeFile(at(QStringLiteral("dest/") + QLatin1String(name)), "old");
    }
    const QList<BackupEntry> entries = {folder(at("src/T")), file(at("src/a.txt")), file(at("src/b.txt"))};
    confirmAnswer(MsgAnswer::Yes);
    // -1 is the window's stop-everything button; the scripted view then sets CopyCancelled.
    view.confirmAnswers = {-1};
    runner.backupRun(at("dest"), entries);
    // The run stops after the first question, so none of the three other files is asked about.
    EXPECT_EQ(view.confirmed.size(), 1);
    EXPECT_TRUE(CopyCancelled);
    EXPECT_TRUE(AbortRequested);
    // Even a stopped run ends by unloading the progress window and restoring the main window.
    EXPECT_EQ(view.log.mid(view.log.size() - 2), (QStringList{QStringLiteral("unload"), QStringLiteral("restore")}));
    for (const char *name : {"T/a.txt", "T/b.txt", "a.txt", "b.txt"})
        EXPECT_EQ(readFile(at(QStringLiteral("dest/") + QLatin1String(name))), QByteArray("old")) << name;

    // The second run must ask again for all four files despite CopyCancelled being left set by the
    // first.
    view.confirmed.clear();
    confirmAnswer(MsgAnswer::Yes);
    view.confirmAnswers = {1, 1, 1, 1};
    runner.backupRun(at("dest"), entries);
    EXPECT_EQ(view.confirmed.size(), 4);
    // CopyCancelled is expected to be clear again after a run whose every answer is overwrite.
    EXPECT_FALSE(CopyCancelled);
    for (const char *name : {"T/a.txt", "T/b.txt", "a.txt", "b.txt"})
        EXPECT_EQ(readFile(at(QStringLiteral("dest/") + QLatin1String(name))), QByteArray("new")) << name;
}

TEST_F(BackupRunnerTest, WithoutConfirmationReadOnlyFilesAreReplacedAndTakeTheSourceMode)
{
    writeFile(at("src/a.txt"), "new a", 0640, 1500000000, 7);
    writeFile(at("src/T/t.txt"), "new t", 0600, 1500000001, 8);
    // Read-only destination files, at 0444 and 0400, must still be replaced when no confirmation
    // is asked.
    writeFile(at("dest/a.txt"), "old", 0444);
    writeFile(at("dest/T/t.txt"), "old", 0400);
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), {file(at("src/a.txt")), folder(at("src/T"))});
    EXPECT_TRUE(view.confirmed.isEmpty());
    // Inside the tree the copy also takes the source mode and time, since describeTree compares
    // both.
    EXPECT_EQ(describeTree(at("dest/T")), describeTree(at("src/T")));
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("new a"));
    EXPECT_EQ(modeOf(at("dest/a.txt")), 0640u);
}

TEST_F(BackupRunnerTest, ARunWithConfirmationAsksEvenAfterARunWithoutOneCopiedNothing)
{
    writeFile(at("src/a.txt"), "new");
    writeFile(at("dest/a.txt"), "old");
    confirmAnswer(MsgAnswer::No);
    // The source does not exist, so nothing is copied, yet the No answer is still expected to
    // leave its mark in OverwriteAnswer.
    runner.backupRun(at("dest"), {file(at("src/gone.txt"))}); // leaves "copy without asking" behind
    EXPECT_EQ(OverwriteAnswer, 6);

    // Yes must ask again, whatever OverwriteAnswer holds from the previous run.
    confirmAnswer(MsgAnswer::Yes);
    view.confirmAnswers = {2};
    runner.backupRun(at("dest"), {file(at("src/a.txt"))});
    EXPECT_EQ(view.confirmed, QStringList{at("dest/a.txt")});
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("old"));
}

TEST_F(BackupRunnerTest, AVanishedEntryIsReportedAndTheRunGoesOn)
{
    writeFile(at("src/a.txt"), "a");
    QDir().mkpath(at("dest"));
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), {folder(at("src/Gone")), file(at("src/a.txt"))});
    // The missing folder entry is reported with style code 16, its path and DeletedSuffix, and the
    // run continues.
    EXPECT_TRUE(view.log.contains(QStringLiteral("message 16 ") + at("src/Gone") + BackupRunner::DeletedSuffix));
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("a"));
}

// The destination folder "gone" does not exist, so every copy fails.
TEST_F(BackupRunnerTest, AMissingDestinationFolderGivesTheFailureMessagesAndNothingIsWrittenElsewhere)
{
    writeFile(at("src/a.txt"), "a");
    writeFile(at("src/F/f1.txt"), "1");
    writeFile(at("src/F/f2.txt"), "2");
    const QStringList before = describeTree(dir.path());
    confirmAnswer(MsgAnswer::Yes);
    // For a single file Ok closes the report, and Cancel to the stop question that follows means
    // go on; inside a tree Ok means go on.
    view.messageAnswers.push_back(MsgAnswer::Ok);     // the single file cannot be copied
    view.messageAnswers.push_back(MsgAnswer::Cancel); // ... go on
    view.messageAnswers.push_back(MsgAnswer::Ok);     // first file of the tree: go on
    view.messageAnswers.push_back(MsgAnswer::Ok);
    runner.backupRun(at("gone"), {file(at("src/a.txt")), folder(at("src/F"))});

    const QString single = at("src/a.txt") + QStringLiteral(" -> ") + at("gone/a.txt");
    QStringList expected = {BackupRunner::ConfirmQuestion, at("src/a.txt") + u'\r' + BackupRunner::CannotCopyLine,
                            single + u'\r' + BackupRunner::StopAfterFailureLine};
    QStringList treeQuestions;
    for (const char *name : {"f1.txt", "f2.txt"})
        treeQuestions << at(QStringLiteral("src/F/") + QLatin1String(name)) + QStringLiteral(" -> ") +
                             at(QStringLiteral("gone/F/") + QLatin1String(name)) + u'\r' +
                             BackupRunner::TreeFailureLines;
    ASSERT_EQ(view.messages.size(), 5);
    EXPECT_EQ(view.messages.mid(0, 3), expected);
    // The two tree questions are sorted before comparing because the order of f1 and f2 within F
    // is not fixed.
    QStringList asked = view.messages.mid(3);
    asked.sort();
    EXPECT_EQ(asked, treeQuestions);
    EXPECT_TRUE(view.log.contains(QStringLiteral("message 0 ") + expected.at(1)));
    EXPECT_TRUE(view.log.contains(QStringLiteral("message 33 ") + expected.at(2)));
    EXPECT_TRUE(view.log.contains(QStringLiteral("message 33 ") + treeQuestions.at(0)));
    // The whole test folder is unchanged, so no "gone" folder or stray file was created anywhere.
    EXPECT_EQ(describeTree(dir.path()), before);
}

TEST_F(BackupRunnerTest, OkToTheFailureQuestionStopsTheRunAndCancelInATreeToo)
{
    writeFile(at("src/a.txt"), "a");
    writeFile(at("src/b.txt"), "b");
    writeFile(at("src/F/f1.txt"), "1");
    writeFile(at("src/F/f2.txt"), "2");
    confirmAnswer(MsgAnswer::No);
    view.messageAnswers.push_back(MsgAnswer::Ok); // a.txt cannot be copied
    // For a single file, Ok to the stop question ends the run, so only three messages are shown:
    // confirmation, report and stop question.
    view.messageAnswers.push_back(MsgAnswer::Ok); // stop the work: b.txt is not tried
    runner.backupRun(at("gone"), {file(at("src/a.txt")), file(at("src/b.txt"))});
    EXPECT_EQ(view.messages.size(), 3);
    EXPECT_TRUE(AbortRequested);

    view.messages.clear();
    confirmAnswer(MsgAnswer::No);
    // Cancel to a tree's failure question stops the run before f2.txt and before a.txt after the
    // tree, leaving two messages.
    view.messageAnswers.push_back(MsgAnswer::Cancel); // do not go on
    runner.backupRun(at("gone"), {folder(at("src/F")), file(at("src/a.txt"))});
    EXPECT_EQ(view.messages.size(), 2) << view.messages.join(u'\n').toStdString();
    EXPECT_TRUE(AbortRequested);
}

TEST_F(BackupRunnerTest, AFullDiskLeavesTheOldDestinationFileIntact)
{
    // Each source is 300 KiB, far above the 64 KiB limit set in the child process, so each copy
    // fails partway.
    writeFile(at("src/big.bin"), QByteArray(300 * 1024, 'n'));
    writeFile(at("src/T/big.bin"), QByteArray(300 * 1024, 't'));
    // The older destination files are read-only and have their own times, so any change to mode,
    // time or bytes would show in describeTree.
    writeFile(at("dest/big.bin"), "good old", 0444, 1200000000, 0);
    writeFile(at("dest/T/big.bin"), "good old t", 0400, 1200000000, 0);
    const QStringList before = describeTree(at("dest"));
    // The work runs in a forked child, so the view and flags the parent holds do not change; the
    // child's exit code carries the message check, and the parent checks only the disk.
    const int code = runWithFileSizeLimit(64 * 1024, [&] {
        confirmAnswer(MsgAnswer::No);
        view.messageAnswers.push_back(MsgAnswer::Ok);     // tree: go on
        view.messageAnswers.push_back(MsgAnswer::Cancel); // single file: go on
        runner.backupRun(at("dest"), {folder(at("src/T")), file(at("src/big.bin"))});
        // The old files still exist, so their modes were put back and nothing says they cannot be copied.
        return view.messages.size() == 3 && view.messages.at(1).endsWith(BackupRunner::TreeFailureLines) &&
                       view.messages.at(2).endsWith(BackupRunner::StopAfterFailureLine)
                   ? 0
                   : 1;
    });
    EXPECT_EQ(code, 0);
    // Mode, time and bytes of both old files are back as before the failed copies.
    EXPECT_EQ(describeTree(at("dest")), before);
}

TEST_F(BackupRunnerTest, CancelServedWhileCopyingStopsTheTreeBeforeItsNextFileAndTheRun)
{
    for (int i = 0; i < 20; ++i)
        writeFile(at(QStringLiteral("src/T/f%1.txt").arg(i)), "x");
    writeFile(at("src/after.txt"), "after");
    QDir().mkpath(at("dest"));
    // The progress window's cancel is served while the third file is copied.
    view.onKeepResponsive = [&] {
        if (view.keepResponsiveCalls == 3)
            AbortRequested = true;
    };
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), {folder(at("src/T")), file(at("src/after.txt"))});
    // Two files of T were copied before the abort and the third copy was abandoned.
    EXPECT_EQ(QDir(at("dest/T")).entryList(QDir::Files).size(), 2);
    // The abort ends the whole run, so after.txt, the entry after the tree, is never copied.
    EXPECT_FALSE(QFileInfo::exists(at("dest/after.txt")));
    EXPECT_TRUE(temporaryFiles(dir.path()).isEmpty());
    // A cancel is not a failure, so no message follows the confirmation question.
    EXPECT_EQ(view.messages, QStringList{BackupRunner::ConfirmQuestion});
}

TEST_F(BackupRunnerTest, CancelDuringALargeFileAbandonsItAndACancelBeforeTheEntryIsDiscarded)
{
    writeFile(at("src/big.bin"), QByteArray(5 * 1024 * 1024, 'n'));
    writeFile(at("src/small.txt"), "small");
    writeFile(at("src/third.txt"), "third");
    writeFile(at("dest/big.bin"), "old");
    // A cancel served while the progress window is updated for the entry comes before the entry's
    // own clearing and is dropped; one served during the copy abandons that copy and stops the run.
    view.onEvents = [&] { AbortRequested = true; };
    view.onKeepResponsive = [&] {
        if (view.keepResponsiveCalls == 3) // small.txt: 1, big.bin: 2 at its start, 3 after its first block
            AbortRequested = true;
    };
    confirmAnswer(MsgAnswer::No);
    runner.backupRun(at("dest"), {file(at("src/small.txt")), file(at("src/big.bin")), file(at("src/third.txt"))});
    EXPECT_EQ(readFile(at("dest/small.txt")), QByteArray("small"));
    // The abandoned large copy leaves the old destination content in place.
    EXPECT_EQ(readFile(at("dest/big.bin")), QByteArray("old"));
    // The abort raised during big.bin stops the run, so third.txt is never copied.
    EXPECT_FALSE(QFileInfo::exists(at("dest/third.txt")));
    EXPECT_TRUE(AbortRequested);
    EXPECT_TRUE(temporaryFiles(dir.path()).isEmpty());
    EXPECT_EQ(view.messages, QStringList{BackupRunner::ConfirmQuestion});
}

} // namespace zuno::test
