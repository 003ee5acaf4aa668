// The backup window: opening it from the palette's button, its controls, the three sets, drops,
// deleting, saving with its question, and its messages with the minimise-around rule.
#include "BackUpFormFixture.h"
#include "support/FullDisk.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zuno::test
{

using BackUpFormTest = BackUpFormFixture;

TEST_F(BackUpFormTest, TheBackupButtonOpensTheWindowOnceAndTheIdleTimerWaitsWhileItIsOpen)
{
    palette->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette.get()));
    ASSERT_TRUE(palette->Timer1->isActive());
    // The click lands at (16,16) inside the backup image, mapped into the palette's coordinates,
    // so it goes through the real mouse path rather than a direct call to backup_Click.
    const QPoint centre = palette->image(PaletteButton::backup)->mapTo(palette.get(), QPoint(16, 16));
    QTest::mouseClick(palette->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);

    BackUpForm *form = tool().window();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("定期ﾊﾞｯｸｱｯﾌﾟ"));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("ファイル１"));
    EXPECT_EQ(platform.beeps, 1); // a fresh installation has no set file yet
    EXPECT_TRUE(platform.messages.empty());
    // The idle timer was active before the click and is stopped while the window is open.
    EXPECT_FALSE(palette->Timer1->isActive());
    EXPECT_EQ(platform.sounds, std::vector<QString>{palette->programFile(QStringLiteral("kinou.wav"))});

    // A second press only brings it to the front: the same window, no second load.
    form->Text1->setText(QStringLiteral("/typed"));
    // Minimising first shows that the second press restores the window, and the typed text shows
    // it was not reloaded.
    form->showMinimized();
    QTest::mouseClick(palette->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(tool().window(), form);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->Text1->text(), QStringLiteral("/typed"));
    EXPECT_EQ(platform.beeps, 1);

    // Closing it re-arms the palette's timer; nothing is saved.
    QTest::mouseClick(form->Command6, Qt::LeftButton);
    // Delivering pending deferred deletions lets the closed window be destroyed before window() is
    // checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tool().window(), nullptr);
    EXPECT_TRUE(palette->Timer1->isActive());
    EXPECT_EQ(palette->Timer1->interval(), 60000);
    EXPECT_FALSE(QFileInfo::exists(setFile(1)));
}

TEST_F(BackUpFormTest, EveryControlHasItsCaptionAndPlace)
{
    BackUpForm &form = open();
    struct Case {
        const char *name;
        QString caption;
        QRect twips; // in the window
    };
    // An empty twips rectangle means only the caption of that control is checked.
    const Case cases[] = {
        {"Label1", QStringLiteral("選択されているファイル"), {}},
        {"Frame2", QStringLiteral("保存先"), {60, 330, 5565, 615}},
        {"Frame1", QStringLiteral("ｺﾋﾟｰ元"), {60, 1050, 5565, 2415}},
        {"Command7", QStringLiteral("全て削除"), {}},
        {"Command1", QStringLiteral("選択削除"), {1500, 3000, 1215, 375}},
        {"Command2", QStringLiteral("ﾌｧｲﾙ　1"), {165, 3720, 1455, 255}},
        {"Command4", QStringLiteral("ﾌｧｲﾙ　2"), {1695, 3720, 1455, 255}},
        {"Command3", QStringLiteral("ﾌｧｲﾙ　3"), {3225, 3720, 1455, 255}},
        {"Picture1", QString(), {75, 3600, 5535, 1575}},
        {"Command8", QStringLiteral("条   件   登   録"), {}},
        {"Command5", QStringLiteral("ﾊﾞｯｸｱｯﾌﾟの開始"), {}},
        {"Fukugen", QStringLiteral("復元の開始"), {}},
        {"Command6", QStringLiteral("終了"), {}},
    };
    // Positions are compared in window coordinates, since some controls sit inside frames or the
    // picture box.
    const auto inWindow = [&](QWidget *w) { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); };
    for (const Case &c : cases) {
        auto *widget = form.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        QString caption;
        if (auto *label = qobject_cast<QLabel *>(widget))
            caption = label->text();
        else if (auto *button = qobject_cast<QPushButton *>(widget))
            caption = button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(widget))
            caption = frame->title();
        EXPECT_EQ(caption, c.caption) << c.name;
        // Twips convert to pixels by integer division by 15. Frame2 at (60,330) sized 5565x615
        // must sit at (4,22) sized 371x41.
        if (!c.twips.isNull())
            EXPECT_EQ(inWindow(widget),
                      QRect(c.twips.x() / 15, c.twips.y() / 15, c.twips.width() / 15, c.twips.height() / 15))
                << c.name;
    }
    EXPECT_EQ(form.size(), QSize(379, 350));
    EXPECT_EQ(inWindow(form.BackUpListview1).size(), QSize(351, 112));
    EXPECT_EQ(form.Label1->y(), 2);
    EXPECT_EQ(form.Label2->y(), 2);
    // The four run buttons inside the picture box: 条件登録 above one row of three (1695 x 495 each).
    EXPECT_EQ(inWindow(form.Command8).y(), 4080 / 15);
    for (QPushButton *button : {form.Command5, form.Fukugen, form.Command6}) {
        EXPECT_EQ(button->parentWidget(), form.Picture1);
        EXPECT_EQ(inWindow(button).y(), 4560 / 15);
        // 113x33 is 1695x495 twips divided by 15.
        EXPECT_EQ(button->size(), QSize(113, 33));
    }
    EXPECT_LT(form.Command5->x(), form.Fukugen->x());
    EXPECT_LT(form.Fukugen->x(), form.Command6->x());
    EXPECT_LT(form.Command7->mapTo(&form, QPoint()).x(), form.Command1->x());
    // Command7 sits left of Command1 on the row at 3000 twips, which is y 200 in the window.
    EXPECT_EQ(form.Command7->mapTo(&form, QPoint()).y(), 3000 / 15);
    EXPECT_TRUE(form.BackUpListview1->selectionMode() == QAbstractItemView::ExtendedSelection);
}

TEST_F(BackUpFormTest, DropsOnTheListAddPathsWithTheirKindsInDropOrder)
{
    writeFile(at("data/a.b.txt"), "x");
    writeFile(at("data/my.dir/a"), "x");
    writeFile(at("data/README"), "x");
    BackUpForm &form = open();
    form.show();
    // A folder, two files, a file inside the dropped folder and a repeat of a.b.txt. The list
    // keeps all five, the duplicate included, in drop order.
    const QStringList dropped = {at("data/my.dir"), at("data/a.b.txt"), at("data/my.dir/a"), at("data/README"),
                                 at("data/a.b.txt")};
    const auto mime = filesMime(dropped);
    ASSERT_TRUE(dragAndDrop(form.BackUpListview1->viewport(), mime.get()));

    EXPECT_EQ(listTexts(form), dropped);
    // For a folder the kind is the folder marker. For a file it is the text after the first dot:
    // "a.b.txt" gives "b.txt" and "my.dir/a" gives "dir/a". README has no dot and keeps its full
    // path.
    const QStringList kinds = {BackupKind::Folder, QStringLiteral("b.txt"), QStringLiteral("dir/a"), at("data/README"),
                               QStringLiteral("b.txt")};
    ASSERT_EQ(form.entries().size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(form.entries().at(i).kind, kinds.at(i)) << i;
    EXPECT_TRUE(platform.sounds.empty()); // the list plays no drag sound
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BackUpFormTest, AListDropThatCannotBeReadKeepsWhatCameBeforeAndSaysSoMinimised)
{
    writeFile(at("data/a.txt"), "x");
    BackUpForm &form = open();
    form.show();
    const auto mime = urlsMime({QUrl::fromLocalFile(at("data/a.txt")), QUrl::fromLocalFile(at("data/gone.txt")),
                                QUrl::fromLocalFile(at("data/a.txt"))});
    // Calling the drop handler directly skips the drag events. The paths are taken in order: a.txt
    // is added and gone.txt does not exist. The repeat of a.txt after it is not added, so one
    // entry remains.
    form.BackUpListview1_OLEDragDrop(mime.get());
    EXPECT_EQ(listTexts(form), QStringList{at("data/a.txt")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("データの取得に失敗しました！"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 0);
    EXPECT_EQ(platform.messages[0].title, QString());
    // The box came up with the window minimised, and the window is restored once the box is
    // answered.
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(form.isMinimized());

    // Something that is not a local file (a web address) cannot be read either.
    const auto web = urlsMime({QUrl(QStringLiteral("https://example.org/a.txt"))});
    form.BackUpListview1_OLEDragDrop(web.get());
    EXPECT_EQ(platform.messages.size(), 2u);
    // The failed web drop adds nothing and leaves the one entry in place.
    EXPECT_EQ(form.entries().size(), 1);
}

TEST_F(BackUpFormTest, TheDestinationAreaTakesTheFirstFolderAndSoundsOnEnter)
{
    QDir().mkpath(at("data/one"));
    QDir().mkpath(at("data/two"));
    writeFile(at("data/file.txt"), "x");
    BackUpForm &form = open();
    form.show();
    const QString dragSound = palette->programFile(QStringLiteral("Drag.Wav"));

    const auto folders = filesMime({at("data/one"), at("data/two"), at("data/file.txt")});
    // Only the first folder is taken: "one" is used, "two" is ignored, and the trailing file
    // causes no message.
    ASSERT_TRUE(dragAndDrop(form.Frame2, folders.get()));
    EXPECT_EQ(form.Text1->text(), at("data/one"));
    EXPECT_EQ(platform.sounds, std::vector<QString>{dragSound});

    // On the box: a file is refused with the message, minimised around it.
    const auto file = filesMime({at("data/file.txt"), at("data/two")});
    // Here the first item is a file, so the whole drop is refused even though a folder follows it.
    // Entering still played the drag sound.
    ASSERT_TRUE(dragAndDrop(form.Text1, file.get()));
    EXPECT_EQ(form.Text1->text(), at("data/one"));
    EXPECT_EQ(platform.sounds, (std::vector<QString>{dragSound, dragSound}));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, BackUpForm::NotAFolderMessage);
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(form.isMinimized());

    const auto two = filesMime({at("data/two")});
    ASSERT_TRUE(dragAndDrop(form.Text1, two.get()));
    EXPECT_EQ(form.Text1->text(), at("data/two"));

    // A drop that cannot be read changes nothing and says nothing; other drag states are silent.
    const auto gone = filesMime({at("data/gone")});
    form.Frame2_OLEDragDrop(gone.get());
    EXPECT_EQ(form.Text1->text(), at("data/two"));
    EXPECT_EQ(platform.messages.size(), 1u);
    // Drag states other than 0 play no sound. The three sounds so far are one per enter, from the
    // three dragAndDrop calls.
    form.Frame2_OLEDragOver(1);
    form.Text1_OLEDragOver(2);
    EXPECT_EQ(platform.sounds.size(), 3u);

    // With sound effects off the enter is silent.
    palette->settings.SoundOn = false;
    form.Text1_OLEDragOver(0);
    EXPECT_EQ(platform.sounds.size(), 3u);
}

TEST_F(BackUpFormTest, PathsWithLineBreaksAreRefusedInsteadOfBreakingTheSetFile)
{
    writeFile(at("data/two\nlines"), "x");
    writeFile(at("data/fine"), "x");
    BackUpForm &form = open();
    // The set file holds one value per line, so a path containing a newline would split into two
    // records. That path is refused with a message, and the next path is still added.
    const auto mime = filesMime({at("data/two\nlines"), at("data/fine")});
    form.BackUpListview1_OLEDragDrop(mime.get());
    EXPECT_EQ(listTexts(form), QStringList{at("data/fine")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.endsWith(BackUpForm::UnstorablePathMessage));
}

TEST_F(BackUpFormTest, SelectDeleteRemovesSelectedEntriesWithTheirKindsAndDeleteAllClearsEverything)
{
    // The set file holds the destination, then the index of the last entry (2 for three entries),
    // then a path line and a kind line for each entry. Every value is quoted and ends with CRLF.
    writeSet(1, "\"/dest\"\r\n\" 2\"\r\n\"/a\"\r\n\"ka\"\r\n\"/b\"\r\n\"kb\"\r\n\"/c\"\r\n\"kc\"\r\n");
    BackUpForm &form = open();
    ASSERT_EQ(listTexts(form), (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));

    QTest::mouseClick(form.Command1, Qt::LeftButton); // nothing selected: nothing changes
    EXPECT_EQ(form.entries().size(), 3);

    form.BackUpListview1->item(1)->setSelected(true);
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(listTexts(form), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
    platform.messageAnswers = {MsgAnswer::Yes};
    form.Command8_Click();
    // After /b is removed two entries remain, so the saved index is 1 and the kind of /b went with
    // it.
    EXPECT_EQ(readFile(setFile(1)), QByteArray("\"/dest\"\r\n\" 1\"\r\n\"/a\"\r\n\"ka\"\r\n\"/c\"\r\n\"kc\"\r\n"));

    form.BackUpListview1->item(0)->setSelected(true);
    form.BackUpListview1->item(1)->setSelected(true);
    form.Command1_Click();
    EXPECT_TRUE(form.entries().isEmpty());
    EXPECT_EQ(form.BackUpListview1->count(), 0);

    writeSet(2, "\"/dest2\"\r\n\" 0\"\r\n\"/x\"\r\n\"kx\"\r\n");
    form.Command4_Click();
    // Delete all also empties the destination. It does not touch set 2's file, since only a save
    // writes.
    QTest::mouseClick(form.Command7, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QString());
    EXPECT_TRUE(form.entries().isEmpty());
    EXPECT_EQ(form.BackUpListview1->count(), 0);
    EXPECT_EQ(readFile(setFile(2)), QByteArray("\"/dest2\"\r\n\" 0\"\r\n\"/x\"\r\n\"kx\"\r\n")); // only saving writes
}

TEST_F(BackUpFormTest, SetButtonsSwitchSetsDiscardingUnsavedChangesAndTheSameSetIsNotReloaded)
{
    writeSet(1, "\"/one\"\r\n\" 0\"\r\n\"/a\"\r\n\"ka\"\r\n");
    writeSet(3, "\"/three\"\r\n\" 0\"\r\n\"/c\"\r\n\"kc\"\r\n");
    BackUpForm &form = open();
    EXPECT_EQ(form.Text1->text(), QStringLiteral("/one"));
    EXPECT_EQ(platform.beeps, 0);

    // Pressing "ﾌｧｲﾙ　1" on set 1 keeps the unsaved change.
    form.Text1->setText(QStringLiteral("/changed"));
    // Pressing the button of the set already shown does not reload, so the unsaved text stays.
    QTest::mouseClick(form.Command2, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("/changed"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("ファイル１"));

    QTest::mouseClick(form.Command3, Qt::LeftButton);
    // Set 3 was read from its file, replacing the changed destination of set 1 without saving it.
    EXPECT_EQ(form.SetNumber, 3);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("ファイル３"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("/three"));
    EXPECT_EQ(listTexts(form), QStringList{QStringLiteral("/c")});

    // Set 2 has no file: cleared, a beep, no message.
    QTest::mouseClick(form.Command4, Qt::LeftButton);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("ファイル２"));
    EXPECT_EQ(form.Text1->text(), QString());
    EXPECT_TRUE(form.entries().isEmpty());
    EXPECT_EQ(platform.beeps, 1);

    QTest::mouseClick(form.Command2, Qt::LeftButton);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("/one")); // the change was discarded
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BackUpFormTest, SavingAsksMinimisedAndWritesOnlyOnYes)
{
    QDir().mkpath(at("dest"));
    writeFile(at("data/a.txt"), "x");
    BackUpForm &form = open();
    form.show();
    // Set 2 has no file yet, so the set starts empty.
    form.Command4_Click();
    const auto dest = filesMime({at("dest")});
    form.Frame2_OLEDragDrop(dest.get());
    const auto files = filesMime({at("data"), at("data/a.txt")});
    form.BackUpListview1_OLEDragDrop(files.get());

    platform.messageAnswers = {MsgAnswer::No};
    // Answered No: the question was asked with the window minimised, and nothing is written.
    QTest::mouseClick(form.Command8, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("ファイル2を保存しますか？"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 4);
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{true});
    EXPECT_FALSE(form.isMinimized());
    EXPECT_FALSE(QFileInfo::exists(setFile(2)));

    platform.messageAnswers = {MsgAnswer::Yes};
    form.Command8_Click();
    // Two entries give index 1. The folder gets the folder marker and a.txt gets its kind "txt".
    EXPECT_EQ(readFile(setFile(2)),
              (QStringLiteral("\"") + at("dest") + QStringLiteral("\"\r\n\" 1\"\r\n\"") + at("data") +
               QStringLiteral("\"\r\n\"ﾌｫﾙﾀﾞ-\"\r\n\"") + at("data/a.txt") + QStringLiteral("\"\r\n\"txt\"\r\n"))
                  .toUtf8());

    // Saving an empty set writes "-1" and no pairs; loading it again shows nothing and says nothing.
    form.Command7_Click();
    platform.messageAnswers = {MsgAnswer::Yes};
    form.Command8_Click();
    // With no destination and no entries, the destination is an empty quoted line and the index is
    // -1.
    EXPECT_EQ(readFile(setFile(2)), QByteArray("\"\"\r\n\"-1\"\r\n"));
    platform.messages.clear();
    const int beeps = platform.beeps;
    // Going to set 1 and back makes set 2 be read from its file again.
    form.Command2_Click();
    form.Command4_Click();
    EXPECT_TRUE(form.entries().isEmpty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, beeps + 1); // set 1 has no file
}

TEST_F(BackUpFormTest, SaveFailuresBeepOrSayTheWriteFailedAndKeepTheOldFile)
{
    writeSet(1, "\"/old\"\r\n\"-1\"\r\n");
    BackUpForm &form = open();
    // Each pass adds 31 characters, so the destination grows to about 12400 characters, beyond
    // what the 1024-byte file limit lets through.
    for (int i = 0; i < 400; ++i)
        form.Text1->setText(form.Text1->text() + QStringLiteral("/a-long-destination-folder-name"));
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        platform.messageAnswers = {MsgAnswer::Yes};
        form.Command8_Click();
    }
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("保存ファイルへの書き込みに失敗しました"));
    EXPECT_EQ(styleCode(platform.messages.back().style), 16);
    // The old contents survive the failed write.
    EXPECT_EQ(readFile(setFile(1)), QByteArray("\"/old\"\r\n\"-1\"\r\n"));

    // A folder where the set file should be cannot be replaced: the same message.
    QDir().mkpath(setFile(3) + QStringLiteral("/x"));
    form.Command3_Click();
    platform.messageAnswers = {MsgAnswer::Yes};
    form.Command8_Click();
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("保存ファイルへの書き込みに失敗しました"));
    EXPECT_TRUE(QFileInfo(setFile(3)).isDir());

    // The folder is gone: the file cannot be opened for writing; a beep and only the question.
    const int beeps = platform.beeps;
    const size_t messages = platform.messages.size();
    // Removing the whole temporary folder leaves nowhere to create the file. Saving then beeps and
    // shows only the question, with no failure message.
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    platform.messageAnswers = {MsgAnswer::Yes};
    form.Command8_Click();
    EXPECT_EQ(platform.beeps, beeps + 1);
    EXPECT_EQ(platform.messages.size(), messages + 1);
}

TEST_F(BackUpFormTest, ADamagedSetShowsWhatWasReadAndTheMessageWithoutMinimising)
{
    // Index 3 promises four entries, but only /a with its kind and a lone /b follow. The list
    // keeps the complete pair /a and drops the rest.
    writeSet(1, "\"/dest\"\r\n\" 3\"\r\n\"/a\"\r\n\"ka\"\r\n\"/b\"\r\n");
    BackUpForm &form = open();
    EXPECT_EQ(form.Text1->text(), QStringLiteral("/dest"));
    EXPECT_EQ(listTexts(form), QStringList{QStringLiteral("/a")});
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("保存ファイルへの読み込みに失敗しました\rファイルが壊れています．"));
    EXPECT_EQ(styleCode(platform.messages[0].style), 16);
    // This message comes while the window is opening, and unlike the others it is shown without
    // minimising.
    EXPECT_EQ(platform.minimisedAtMessage, std::vector<bool>{false});
    EXPECT_EQ(platform.beeps, 0);
}

} // namespace zuno::test
