// Backup and restore runs through the backup window with the real progress and confirmation
// windows: the confirmation's buttons, the progress window's captions and cancel, the window
// minimised during the run and locked against a second run, and the throttled event serving.
#include "BackUpFormFixture.h"

#include "extension/backup/core/BackupRunner.h"
#include "extension/backup/gui/BackupRunWindows.h"
#include "extension/protect/gui/Form4.h"
#include "extension/tools/gui/CpMvMsgForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace zuno::test
{

class BackupRunWindowsTest : public BackUpFormFixture
{
  protected:
    BackUpForm *form = nullptr;

    void SetUp() override
    {
        BackUpFormFixture::SetUp();
        writeFile(at("src/a.txt"), "new a");
        writeFile(at("src/b.txt"), "new b");
        writeFile(at("src/F/f.txt"), "new f");
        // dest/a.txt already exists with older contents, so a backup meets exactly one overwrite
        // conflict. The sources are two files and the folder F.
        writeFile(at("dest/a.txt"), "old a");
        form = &open();
        form->show();
        const auto dest = filesMime({at("dest")});
        form->Frame2_OLEDragDrop(dest.get());
        const auto sources = filesMime({at("src/a.txt"), at("src/b.txt"), at("src/F")});
        form->BackUpListview1_OLEDragDrop(sources.get());
        ASSERT_EQ(form->entries().size(), 3);
        // Sounds from opening and dropping are cleared, so each test starts with an empty list.
        platform.sounds.clear();
    }

    // The progress window is looked up among the palette's children. After a run it is gone, so
    // this returns null.
    Form4 *progress() const { return palette->findChild<Form4 *>(); }
};

TEST_F(BackupRunWindowsTest, BackupAsksInTheConfirmationWindowAndShowsProgress)
{
    platform.messageAnswers = {MsgAnswer::Yes}; // confirm overwrites
    bool asked = false;
    // The callback runs while the confirmation for a.txt is open, so the checks inside it see the
    // windows in the middle of the run.
    platform.dialogAnswers.push_back([&](QDialog &dialog) {
        asked = true;
        auto &confirm = static_cast<CpMvMsgForm &>(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("コピーメッセイジウインドウ"));
        EXPECT_EQ(confirm.objBaseFileName->text(), at("src/a.txt"));
        EXPECT_EQ(confirm.objBaseFileSize->text(), QStringLiteral("5"));
        EXPECT_EQ(confirm.objDestFileName->text(), at("dest/a.txt"));
        EXPECT_FALSE(confirm.objDestFileDate->text().isEmpty());
        // Meanwhile: the window is minimised and locked, the progress window names the entry.
        EXPECT_TRUE(form->isMinimized());
        EXPECT_FALSE(form->isEnabled());
        Form4 *shown = progress();
        EXPECT_TRUE(shown && shown->isVisible());
        if (shown) {
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("バックアップ中 ( ->") + at("dest") + QStringLiteral(")"));
            EXPECT_EQ(shown->fileText(), at("src/a.txt"));
        }
        // A second start and the close box do nothing during the run.
        form->Command5_Click();
        form->close();
        // Not overwriting keeps the old a.txt. b.txt and the folder F have no conflict and are
        // still copied.
        QTest::mouseClick(confirm.objNotOverWirte, Qt::LeftButton);
        return QDialog::Accepted;
    });
    QTest::mouseClick(form->Command5, Qt::LeftButton);

    EXPECT_TRUE(asked);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("ﾌｧｲﾙ、ﾌｫﾙﾀﾞの上書き確認をしますか？"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 36);
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{true});
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("old a"));
    EXPECT_EQ(readFile(at("dest/b.txt")), QByteArray("new b"));
    EXPECT_EQ(readFile(at("dest/F/f.txt")), QByteArray("new f"));
    EXPECT_EQ(progress(), nullptr);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->isVisible());
    // The choice made in the confirmation window is still held by the palette's instance after the
    // run.
    EXPECT_EQ(CpMvMsgForm::of(*palette).OverwriteAnswer, 1);
}

TEST_F(BackupRunWindowsTest, TheProgressWindowsCancelStopsTheRunAfterTheCurrentEntry)
{
    platform.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes}; // confirm overwrites; really stop
    platform.dialogAnswers.push_back([&](QDialog &dialog) {
        auto &confirm = static_cast<CpMvMsgForm &>(dialog);
        Form4 *shown = progress();
        EXPECT_NE(shown, nullptr);
        if (shown)
            QTest::mouseClick(shown->DedEnd, Qt::LeftButton);
        QTest::mouseClick(confirm.objOverWrite, Qt::LeftButton);
        return QDialog::Accepted;
    });
    QTest::mouseClick(form->Command5, Qt::LeftButton);

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("処理を中断してもよろしいのですね！？"));
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("new a")); // the entry in hand is finished
    EXPECT_FALSE(QFileInfo::exists(at("dest/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(at("dest/F")));
    EXPECT_EQ(progress(), nullptr);
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(BackupRunWindowsTest, StopEverythingInTheConfirmationWindowEndsTheRunAndTheNextRunAsksAgain)
{
    platform.messageAnswers = {MsgAnswer::Yes};
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        // Stop everything ends the run at the first conflict, so nothing after a.txt is copied.
        QTest::mouseClick(static_cast<CpMvMsgForm &>(dialog).objCancel, Qt::LeftButton);
        return QDialog::Accepted;
    });
    form->Command5_Click();
    EXPECT_FALSE(QFileInfo::exists(at("dest/b.txt")));
    EXPECT_TRUE(CpMvMsgForm::of(*palette).CopyCancelled);

    platform.messageAnswers = {MsgAnswer::Yes};
    platform.dialogAnswers.push_back([](QDialog &dialog) {
        QTest::mouseClick(static_cast<CpMvMsgForm &>(dialog).objOverWrite, Qt::LeftButton);
        return QDialog::Accepted;
    });
    form->Command5_Click();
    // The emptied queue shows the confirmation came up again in the second run, instead of the
    // earlier stop being remembered.
    EXPECT_TRUE(platform.dialogAnswers.empty());
    EXPECT_EQ(readFile(at("dest/a.txt")), QByteArray("new a"));
    EXPECT_EQ(readFile(at("dest/b.txt")), QByteArray("new b"));
}

TEST_F(BackupRunWindowsTest, RestoreBringsTheSelectedEntriesBackAndNeedsASelection)
{
    // With nothing selected, restore only warns.
    QTest::mouseClick(form->Fukugen, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("復元するファイルを選択してください！！"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(form->isMinimized());

    platform.messageAnswers = {MsgAnswer::No};
    form->Command5_Click(); // without confirmation: everything is copied
    // The sources are damaged after the backup so that restore has something to bring back. Only
    // the selected b.txt and F are restored.
    writeFile(at("src/b.txt"), "lost");
    QDir(at("src/F")).removeRecursively();
    form->BackUpListview1->item(1)->setSelected(true);
    form->BackUpListview1->item(2)->setSelected(true);
    platform.messageAnswers = {MsgAnswer::No};
    QTest::mouseClick(form->Fukugen, Qt::LeftButton);
    EXPECT_EQ(readFile(at("src/b.txt")), QByteArray("new b"));
    EXPECT_EQ(readFile(at("src/F/f.txt")), QByteArray("new f"));
    // Three messages: the selection warning and one question before each of the two runs.
    EXPECT_EQ(platform.messages.size(), 3u);
}

TEST_F(BackupRunWindowsTest, BackupWithoutDestinationOrEntriesOnlySaysSo)
{
    form->Text1->clear();
    QTest::mouseClick(form->Command5, Qt::LeftButton);
    form->Command7_Click();
    form->Text1->setText(at("dest"));
    // One start without a destination and one without entries after Command7. Both give the same
    // message and copy nothing.
    form->Command5_Click();
    ASSERT_EQ(platform.messages.size(), 2u);
    for (const FakePlatform::Message &message : platform.messages) {
        EXPECT_EQ(message.text, QStringLiteral("選択が不十分です。"));
        EXPECT_EQ(styleCode(message.style), 0);
    }
    EXPECT_EQ(platform.minimisedAtMessage, (std::vector<bool>{true, true}));
    EXPECT_FALSE(QFileInfo::exists(at("dest/b.txt")));
}

TEST_F(BackupRunWindowsTest, WhileCopyingTheWindowsAreServedEveryFewMillisecondsOnly)
{
    // Built directly on the form to test its timing alone, without a run.
    BackupRunWindows windows(*form);
    windows.letEventsRun();
    bool served = false;
    QTimer::singleShot(0, form, [&] { served = true; });
    windows.keepResponsive();
    // The timer posted just before is not run, because letEventsRun had served events a moment
    // ago.
    EXPECT_FALSE(served); // right after the last serving: no time is spent on events
    // Waiting past ResponsiveIntervalMs lets the next keepResponsive serve events, which runs the
    // posted single-shot timer.
    QThread::msleep(BackupRunWindows::ResponsiveIntervalMs + 10);
    windows.keepResponsive();
    EXPECT_TRUE(served);
}

} // namespace zuno::test
