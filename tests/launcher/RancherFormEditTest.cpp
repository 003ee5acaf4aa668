// Moving entries by dragging (exchange, insert, beyond the end, carried across pages), registering
// dropped programs through the registration dialog, renaming, the entry menu's insert and delete
// commands, Cancel in the dialog, and the exit command.
#include "support/RancherFormFixture.h"

#include "launcher/gui/PanelPicture.h"
#include "launcher/gui/RancherDialog.h"

#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace zuno::test
{
namespace
{

// Carriage return that joins the lines of each expected question.
const QChar CR(13);

// Asked when an entry dragged within the panel is dropped on another entry.
QString exchangeQuestion()
{
    return QStringLiteral("ドロップした所にはアイコンが既に登録されています。") + CR +
           QStringLiteral("入れ替えてもよろしいですか？") + CR +
           QStringLiteral("[はい] で入れ替え　[いいえ] で挿入  になります");
}

// Asked when a carried entry is dropped on an entry. Only its second line differs from the
// exchange question.
QString carryQuestion()
{
    return QStringLiteral("ドロップした所にはアイコンが既に登録されています。") + CR +
           QStringLiteral("うわがきしてもよろしいですか？") + CR +
           QStringLiteral("[はい] で入れ替え　[いいえ] で挿入  になります");
}

// Asked when a program file is dropped on an entry. It has no third line.
QString overwriteQuestion()
{
    return QStringLiteral("ドロップした所にはアイコンが既に登録されています。") + CR +
           QStringLiteral("うわがきしてもよろしいですか？");
}

// Asked by both delete commands on a non-blank entry.
const QString deleteQuestion = QStringLiteral("本当に削除してもよろしいのですね?!");

class RancherFormEditTest : public RancherFormFixture
{
  protected:
    // Builds count entries titled A, B, C and so on, each starting editor, so titles() reads as a
    // row of letters.
    void startLetters(int count)
    {
        std::vector<PanelEntry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(entry(QString(QChar('A' + i)), QStringLiteral("editor")));
        startWith(entries);
    }

    // Presses on a cell and moves the mouse with the left button held: the drag starts (recorded by
    // the desktop).
    int dragsStarted() const { return static_cast<int>(platform.drags.size()); }
    // Calls the named handlers directly: a left press at the cell centre, then one move by the
    // given offset with the left button held.
    void pressAndDrag(int cell, QPoint by)
    {
        const QPoint p = cellCenter(cell);
        form->Picture1_MouseDown(RancherForm::LeftButton, 0, p.x(), p.y());
        form->Picture1_MouseMove(RancherForm::LeftButton, 0, p.x() + by.x(), p.y() + by.y());
    }

    // The registration dialog is answered by `answer` each time it is shown modally, until another
    // answer is given.
    std::vector<QString> dialogBoxes; // title, startup file, folder as the dialog showed them
    // Top-left of the dialog in pixels, as it was when shown.
    QPoint dialogPosition;
    // Answers up to eight modal shows. Each answer first records the three boxes and the position,
    // then lets the given answer act, and returns whatever result that answer left on the dialog.
    // Earlier answers are cleared so none of them can be used.
    void answerDialog(std::function<void(RancherDialog &)> answer)
    {
        platform.dialogAnswers.clear();
        for (int i = 0; i < 8; ++i) {
            platform.dialogAnswers.push_back([this, answer](QDialog &shown) {
                auto &dialog = static_cast<RancherDialog &>(shown);
                dialogBoxes = {dialog.TitleText->text(), dialog.SpeaceText->text(), dialog.AppliText->text()};
                dialogPosition = dialog.pos();
                answer(dialog);
                return dialog.result();
            });
        }
    }
    // Sets only the title; the startup file and folder stay as the dialog filled them. The
    // register handler is then called directly.
    static void registerAs(RancherDialog &dialog, const QString &title)
    {
        dialog.TitleText->setText(title);
        dialog.Command4_Click();
    }

    // A real press and release with the right button, which opens the entry menu for that cell.
    void rightClick(int cell)
    {
        QTest::mousePress(form->Picture1, Qt::RightButton, {}, cellCenter(cell));
        QTest::mouseRelease(form->Picture1, Qt::RightButton, {}, cellCenter(cell));
    }
    // Finds an action by object name anywhere under mnuMain, the delete submenu included. It
    // triggers the action without the menu being shown. A failed ASSERT ends only this helper.
    void choose(const char *item)
    {
        auto *action = form->mnuMain->findChild<QAction *>(QString::fromLatin1(item), Qt::FindChildrenRecursively);
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // The state every finished edit must leave: no layout hold, no move mode, and the idle timer
    // running at the shrink delay.
    void expectIdleTimerRunning()
    {
        EXPECT_FALSE(form->panel().state().LayoutHold);
        EXPECT_FALSE(form->panel().state().MoveMode);
        EXPECT_TRUE(form->timer1Running());
        EXPECT_EQ(form->timer1Interval(), model().ShrinkDelay);
    }
};

TEST_F(RancherFormEditTest, FifteenPixelsIsNoDragSixteenIs)
{
    startLetters(3);
    // A move of 15 pixels starts no drag in either axis, nor in both at once. (15, 15) is about 21
    // pixels away, so the limit applies per axis, not to the distance.
    for (QPoint by : {QPoint(15, 0), QPoint(0, -15), QPoint(15, 15)}) {
        pressAndDrag(2, by);
        EXPECT_EQ(dragsStarted(), 0) << by.x() << "," << by.y();
    }
    // The page button and a cell without an entry never start a drag.
    form->Picture1_MouseDown(RancherForm::LeftButton, 0, 30, 30);
    form->Picture1_MouseMove(RancherForm::LeftButton, 0, 80, 30);
    pressAndDrag(5, QPoint(30, 0));
    EXPECT_EQ(dragsStarted(), 0);

    for (QPoint by : {QPoint(16, 0), QPoint(0, -16)}) {
        pressAndDrag(2, by);
        // A move of 16 in either axis starts the drag from cell 2 and disables the idle timer.
        EXPECT_EQ(form->panel().state().DragSource, 2);
        EXPECT_FALSE(form->timer1Enabled());
    }
    EXPECT_EQ(dragsStarted(), 2);

    // Through real events: a press, then movement with the button held.
    const QPoint p = cellCenter(3);
    // Real events obey the same limit: 15 in both axes starts nothing, and 16 in x starts the
    // third drag.
    QTest::mousePress(form->Picture1, Qt::LeftButton, {}, p);
    QTest::mouseMove(form->Picture1, p + QPoint(15, 15));
    EXPECT_EQ(dragsStarted(), 2);
    QTest::mouseMove(form->Picture1, p + QPoint(16, 0));
    EXPECT_EQ(dragsStarted(), 3);
    EXPECT_EQ(form->panel().state().DragSource, 3);
    QTest::mouseRelease(form->Picture1, Qt::LeftButton, {}, p + QPoint(16, 0));
}

TEST_F(RancherFormEditTest, DroppingAnEntryExchangesOrInserts)
{
    // Letters A to D. Yes swaps source and target. No with the source before the target leaves a
    // blank at the source and inserts before the target, so 1 onto 3 gives _ B A C D. No with the
    // source after the target removes the source and leaves no blank, so 4 onto 2 gives A D B C. A
    // drop beyond the end moves without asking, leaving a blank and padding with blanks up to cell
    // 7.
    struct Case {
        const char *name;
        int source, target;
        std::optional<MsgAnswer> answer; // to the exchange question; none = no question expected
        const char *after;
    } cases[] = {
        {"Yes exchanges", 1, 3, MsgAnswer::Yes, "C B A D"},
        {"No inserts, source before target", 1, 3, MsgAnswer::No, "_ B A C D"},
        {"No inserts, source after target", 4, 2, MsgAnswer::No, "A D B C"},
        {"beyond the end moves without a question", 2, 7, std::nullopt, "A _ C D _ _ B"},
    };
    for (const Case &c : cases) {
        startLetters(4);
        pressAndDrag(c.source, QPoint(20, 0));
        ASSERT_EQ(dragsStarted(), 1);
        // Cleared so the next case's assert finds exactly its own drag.
        platform.drags.clear();
        if (c.answer)
            platform.messageAnswers = {*c.answer};
        const QPoint drop = cellCenter(c.target);
        // The drop goes to the named handler with Picture1 itself as the source, which makes it a
        // move within the panel.
        form->Picture1_DragDrop(form->Picture1, drop.x(), drop.y());
        EXPECT_EQ(titles(), QString::fromLatin1(c.after)) << c.name;
        if (c.answer) {
            ASSERT_EQ(platform.messages.size(), 1u) << c.name;
            EXPECT_EQ(platform.messages[0].text, exchangeQuestion());
            EXPECT_EQ(platform.messages[0].style, MsgStyle::YesNo | MsgStyle::Question);
        } else {
            EXPECT_TRUE(platform.messages.empty()) << c.name;
        }
        expectIdleTimerRunning();
        // Each moved entry still starts its own program from its new place.
        for (int i = 1; i <= model().entryCount(); ++i) {
            if (!model().entry(i).isBlank()) {
                EXPECT_EQ(model().entry(i).AppliFolder, appFolder()) << c.name;
            }
        }
    }
}

TEST_F(RancherFormEditTest, AnEntryIsCarriedAcrossPagesByDroppingItOnThePageButton)
{
    startLetters(3);
    // A drag 30 pixels left, dropped at (20, 20) on the page button, starts a carry instead of a
    // move: the cursor changes and the list does not.
    pressAndDrag(1, QPoint(-30, 0));
    form->Picture1_DragDrop(form->Picture1, 20, 20);
    EXPECT_EQ(form->panelMousePointer(), LauncherPanel::CarryPointer);
    EXPECT_EQ(form->Picture1->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(titles(), QStringLiteral("A B C"));

    // Paging with the page button does not finish the carry.
    for (int k = 0; k < 19; ++k) {
        QTest::mousePress(form->Picture1, Qt::LeftButton, {}, QPoint(40, 10));
        QTest::mouseRelease(form->Picture1, Qt::LeftButton, {}, QPoint(40, 10));
    }
    EXPECT_EQ(model().FirstShown, 20);
    EXPECT_EQ(form->panelMousePointer(), LauncherPanel::CarryPointer);

    // A release on a cell of the new page puts it there: cell 3 shows entry 22.
    realClick(cellCenter(3));
    EXPECT_EQ(form->panelMousePointer(), 0);
    EXPECT_NE(form->Picture1->cursor().shape(), Qt::BitmapCursor);
    ASSERT_EQ(model().entryCount(), 22);
    EXPECT_EQ(model().entry(22).Title, QStringLiteral("A"));
    EXPECT_TRUE(model().entry(1).isBlank());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.starts.empty());
    expectIdleTimerRunning();
}

TEST_F(RancherFormEditTest, ACarriedEntryDroppedOnAnEntryAsksAndInsertsOnNo)
{
    startLetters(4);
    // D is carried from cell 4 by a 20-pixel drag downwards and a drop on the page button at (5,
    // 5).
    pressAndDrag(4, QPoint(0, 20));
    form->Picture1_DragDrop(form->Picture1, 5, 5);
    platform.messageAnswers = {MsgAnswer::No};
    // Cell 1 holds A. No inserts D before it and removes it from cell 4, giving D A B C.
    realClick(cellCenter(1));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, carryQuestion());
    EXPECT_EQ(platform.messages[0].style, MsgStyle::YesNo | MsgStyle::Question);
    EXPECT_EQ(titles(), QStringLiteral("D A B C"));
}

TEST_F(RancherFormEditTest, AProgramDroppedBeyondTheLastEntryRegistersThereAfterBlanks)
{
    startLetters(2);
    // The script is written in the application folder with a lower-case name and no extension.
    const QString tool = recorder->writeScript(appFolder(), QStringLiteral("tool")); // lower case, no extension
    answerDialog([](RancherDialog &d) { registerAs(d, QStringLiteral("道具")); });
    dropFiles({tool}, cellCenter(6));
    EXPECT_TRUE(platform.messages.empty());
    // The dialog opens with the default title caption, the file name as startup file, and the
    // file's folder.
    EXPECT_EQ(dialogBoxes, (std::vector<QString>{QStringLiteral("タイトル名"), QStringLiteral("tool"), appFolder()}));
    // The dialog is placed 3006 and 1375 twips before the screen centre, converted to pixels and
    // rounded.
    EXPECT_EQ(dialogPosition, QPoint(qRound((form->panel().ScreenCenterX() - 3006) / form->panel().TwipsPerPixelX()),
                                     qRound((form->panel().ScreenCenterY() - 1375) / form->panel().TwipsPerPixelY())));
    // The two letters come first, then blanks at cells 3 to 5 and the new entry at cell 6. The
    // blanks keep their numbers, as entry 4 shows.
    EXPECT_EQ(titles(), QStringLiteral("A B _ _ _ 道具"));
    const RancherEntry &e = model().entry(6);
    EXPECT_EQ(e.AppliFolder, appFolder());
    EXPECT_EQ(e.StartFile, QStringLiteral("tool"));
    EXPECT_EQ(e.StartFileCopy, QStringLiteral("tool"));
    EXPECT_EQ(model().entry(4).EntryNo, QStringLiteral("4"));
    // The dialog is gone once registration ends.
    EXPECT_EQ(form->rancherDialog(), nullptr);
    expectIdleTimerRunning();

    // The new entry starts its program.
    model().SingleClickLaunch = true;
    realClick(cellCenter(6));
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, tool);
}

TEST_F(RancherFormEditTest, AProgramDroppedOnAnEntryAsksBeforeReplacingIt)
{
    // A desktop file whose content names viewer, later dropped on entry B.
    const QString desktop = StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("viewer.desktop"),
                                                            QStringLiteral("\"%1\"").arg(viewer));
    // No: nothing changes and no dialog opens.
    startLetters(2);
    bool dialogShown = false;
    answerDialog([&](RancherDialog &d) {
        dialogShown = true;
        registerAs(d, QStringLiteral("見る"));
    });
    // No ends the drop before the dialog, so the dialog is never shown and B stays.
    platform.messageAnswers = {MsgAnswer::No};
    dropFiles({desktop}, cellCenter(2));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, overwriteQuestion());
    EXPECT_EQ(platform.messages[0].style, MsgStyle::YesNo | MsgStyle::Question);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(titles(), QStringLiteral("A B"));
    // The idle timer restarts even though nothing changed.
    EXPECT_TRUE(form->timer1Running());
    EXPECT_EQ(form->timer1Interval(), model().ShrinkDelay);

    // Yes: the dialog opens and confirming replaces the entry.
    platform.messages.clear();
    platform.messageAnswers = {MsgAnswer::Yes};
    // Yes opens the dialog, and registerAs replaces B with the new title and the desktop file.
    dropFiles({desktop}, cellCenter(2));
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(titles(), QStringLiteral("A 見る"));
    EXPECT_EQ(model().entry(2).StartFile, QStringLiteral("viewer.desktop"));
}

TEST_F(RancherFormEditTest, OnABlankNoQuestionIsAskedAndOnlyTheFirstOfSeveralFilesIsRegistered)
{
    startWith({entry(QStringLiteral("A"), QStringLiteral("editor")), blank()});
    answerDialog([](RancherDialog &d) { registerAs(d, QStringLiteral("最初")); });
    const QString second = recorder->writeScript(appFolder(), QStringLiteral("second"));
    // viewer is the first of three files dropped on the blank at cell 2. The other two are
    // ignored, and the document is not opened either.
    dropFiles({viewer, second, writeDocument(QStringLiteral("c.txt"))}, cellCenter(2));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(titles(), QStringLiteral("A 最初"));
    EXPECT_EQ(model().entry(2).StartFile, QStringLiteral("viewer"));
    EXPECT_TRUE(platform.starts.empty());
}

TEST_F(RancherFormEditTest, RegistrationThroughTheRealDialogWithTheMouseAndKeyboard)
{
    startLetters(1);
    // The dialog runs modally for real; a person types a title and clicks the register button.
    platform.dialogAnswers.push_back([](QDialog &dialog) { return dialog.exec(); });
    // Runs inside that loop. It finds the modal dialog, types into the title box and clicks
    // register. The resulting title shows the typed text replaced the default caption.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<RancherDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->TitleText, QStringLiteral("Viewer"));
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
    });
    dropFiles({viewer}, cellCenter(2));
    EXPECT_EQ(titles(), QStringLiteral("A Viewer"));
    EXPECT_EQ(form->rancherDialog(), nullptr);
    expectIdleTimerRunning();
}

TEST_F(RancherFormEditTest, CancelInTheDialogLeavesEverythingAsItWas)
{
    // Runs once with a shrink delay of 20000 and once with 0. With 0 the timer stays enabled but
    // is not running after Cancel.
    for (int delay : {20000, 0}) {
        Header header;
        // Written with a leading space, the form in which the saved file holds numbers.
        header.shrinkDelay = QLatin1Char(' ') + QString::number(delay);
        startWith({entry(QStringLiteral("A"), QStringLiteral("editor")), blank(),
                   entry(QStringLiteral("B"), QStringLiteral("viewer"))},
                  header);
        // A copy of the model, compared after each Cancel, which must leave the model equal to it.
        const LauncherModel before = model();
        // The answer edits two boxes and then cancels; none of the edits may reach the model.
        answerDialog([](RancherDialog &d) {
            d.TitleText->setText(QStringLiteral("捨てる"));
            d.AppliText->setText(QStringLiteral("/elsewhere"));
            d.Command5_Click();
        });

        // Cell 5 lies beyond the three entries, so this drop takes the beyond-the-end path.
        dropFiles({viewer}, cellCenter(5)); // after a drop beyond the end
        EXPECT_EQ(model(), before);
        EXPECT_FALSE(form->panel().state().LayoutHold);
        EXPECT_FALSE(form->panel().state().RenameMode);
        EXPECT_TRUE(form->timer1Enabled());
        EXPECT_EQ(form->timer1Interval(), delay);
        EXPECT_EQ(form->timer1Running(), delay != 0);

        // Cell 3 holds B, and the rename command shows its title, startup file and folder.
        rightClick(3); // after a rename
        choose("mnuExchangeNames");
        EXPECT_EQ(dialogBoxes, (std::vector<QString>{QStringLiteral("B"), QStringLiteral("viewer"), appFolder()}));
        EXPECT_EQ(model(), before);
        EXPECT_FALSE(form->panel().state().RenameMode);
        EXPECT_FALSE(form->panel().state().LayoutHold);
        EXPECT_EQ(form->timer1Running(), delay != 0);

        // The next drop registers a new entry, not a rename.
        answerDialog([](RancherDialog &d) { registerAs(d, QStringLiteral("新規")); });
        dropFiles({viewer}, cellCenter(2));
        EXPECT_EQ(titles(), QStringLiteral("A 新規 B"));
    }
}

TEST_F(RancherFormEditTest, RenameChangesWhatStartsAndTheIcon)
{
    // A red 32 by 32 picture, named by the desktop file's Icon line, gives the renamed entry a
    // visible icon.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString iconPath = appFolder() + QStringLiteral("/red.png");
    ASSERT_TRUE(picture.save(iconPath));
    StartRecorder::writeDesktopFile(appFolder(), QStringLiteral("viewer.desktop"),
                                    QStringLiteral("\"%1\"\nIcon=%2").arg(viewer, iconPath));
    startLetters(2);
    // Entry 2 has no icon handle yet, and the canvas copy keeps its old look for comparison.
    EXPECT_TRUE(form->IconHandle(2).isNull());
    const QImage before = form->Picture1->canvas().copy();

    rightClick(2);
    answerDialog([this](RancherDialog &d) {
        d.TitleText->setText(QStringLiteral("ビューア"));
        d.SpeaceText->setText(QStringLiteral("viewer.desktop"));
        // The folder is typed with a trailing slash, but the stored folder has none.
        d.AppliText->setText(appFolder() + QLatin1Char('/'));
        d.Command4_Click();
    });
    choose("mnuExchangeNames");
    // A rename places the dialog 1092 twips before the centre vertically instead of 1375.
    EXPECT_EQ(dialogPosition, QPoint(qRound((form->panel().ScreenCenterX() - 3006) / form->panel().TwipsPerPixelX()),
                                     qRound((form->panel().ScreenCenterY() - 1092) / form->panel().TwipsPerPixelY())));
    const RancherEntry &e = model().entry(2);
    EXPECT_EQ(e.Title, QStringLiteral("ビューア"));
    EXPECT_EQ(e.StartFile, QStringLiteral("viewer.desktop"));
    EXPECT_EQ(e.StartFileCopy, QStringLiteral("viewer.desktop"));
    EXPECT_EQ(e.AppliFolder, appFolder());
    EXPECT_FALSE(form->panel().state().RenameMode);
    EXPECT_FALSE(form->IconHandle(2).isNull());
    const QPoint iconMiddle = iconCenter(2);
    EXPECT_NE(form->Picture1->canvas().pixel(iconMiddle), before.pixel(iconMiddle));
    // The icon middle is now red, drawn from the picture the Icon line names.
    EXPECT_EQ(QColor(form->Picture1->canvas().pixel(iconMiddle)), QColor(Qt::red));

    // The renamed entry starts viewer through the desktop file.
    realDoubleClick(cellCenter(2));
    ASSERT_EQ(platform.starts.size(), 1u);
    EXPECT_EQ(platform.starts[0].program, viewer);
    const std::vector<StartRecord> records = recorder->waitForRecords(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].program, QStringLiteral("viewer"));

    // On a blank the command does nothing.
    model().entry(1).clearContent();
    bool shown = false;
    answerDialog([&](RancherDialog &d) {
        shown = true;
        d.Command5_Click();
    });
    rightClick(1);
    choose("mnuExchangeNames");
    EXPECT_FALSE(shown);
}

TEST_F(RancherFormEditTest, TheEntryMenuHasItsItemsInOrder)
{
    startLetters(1);
    QStringList items;
    // Separators are written as "-", and other items as object name and text.
    for (QAction *a : form->mnuMain->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + QLatin1Char('=') + a->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("mnuExchangeNames=ﾀｲﾄﾙ名,　ｱﾌﾟﾘｹｰｼｮﾝﾊﾟｽ"), QStringLiteral("-"),
                                  QStringLiteral("mnuAddBlank=ブランク挿入"),
                                  QStringLiteral("mnuIconDelete=アイコンの削除")}));
    // The last item, the delete command, carries the submenu.
    QMenu *sub = form->mnuMain->actions().last()->menu();
    ASSERT_NE(sub, nullptr);
    QStringList subItems;
    for (QAction *a : sub->actions())
        subItems << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(subItems, (QStringList{QStringLiteral("mnuDelBlanck=ブランク挿入"),
                                     QStringLiteral("mnuDelNotBlanck=アイコンを詰める")}));

    // For real: the right button opens the menu at the mouse and a click on an item runs it.
    platform.menuAnswers.push_back([](QMenu &menu) {
        menu.popup(QCursor::pos());
        return nullptr;
    });
    QTest::mousePress(form->Picture1, Qt::RightButton, {}, cellCenter(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mnuMain->isVisible(); }));
    // Index 2 is mnuAddBlank, after the rename item and the separator.
    QAction *addBlank = form->mnuMain->actions().at(2);
    QTest::mouseClick(form->mnuMain, Qt::LeftButton, {}, form->mnuMain->actionGeometry(addBlank).center());
    EXPECT_FALSE(form->mnuMain->isVisible());
    // The click closed the menu and inserted a blank before A.
    EXPECT_EQ(titles(), QStringLiteral("_ A"));
}

TEST_F(RancherFormEditTest, InsertBlankAndBothDeletes)
{
    // Inserting puts a blank at the cell and pushes the rest back. Closing up removes the entry
    // and moves later ones forward. Deleting while leaving a blank clears the entry in place. Each
    // delete asks first, and Cancel keeps everything.
    struct Case {
        const char *name;
        int cell;
        const char *item;
        std::vector<MsgAnswer> answers;
        bool asks;
        const char *after;
    } cases[] = {
        {"insert a blank at the first entry", 1, "mnuAddBlank", {}, false, "_ A B C"},
        {"insert a blank at the last entry", 3, "mnuAddBlank", {}, false, "A B _ C"},
        {"close up on the last entry", 3, "mnuDelNotBlanck", {MsgAnswer::Ok}, true, "A B"},
        {"close up in the middle", 2, "mnuDelNotBlanck", {MsgAnswer::Ok}, true, "A C"},
        {"delete leaving a blank", 2, "mnuDelBlanck", {MsgAnswer::Ok}, true, "A _ C"},
        {"Cancel keeps the entry", 2, "mnuDelBlanck", {MsgAnswer::Cancel}, true, "A B C"},
        {"Cancel keeps the list", 3, "mnuDelNotBlanck", {MsgAnswer::Cancel}, true, "A B C"},
    };
    for (const Case &c : cases) {
        startLetters(3);
        // Answers to the delete question; inserting asks none.
        platform.messageAnswers.assign(c.answers.begin(), c.answers.end());
        rightClick(c.cell);
        choose(c.item);
        EXPECT_EQ(titles(), QString::fromLatin1(c.after)) << c.name;
        if (c.asks) {
            ASSERT_EQ(platform.messages.size(), 1u) << c.name;
            EXPECT_EQ(platform.messages[0].text, deleteQuestion);
            EXPECT_EQ(platform.messages[0].style, MsgStyle::OkCancel | MsgStyle::Critical);
        } else {
            EXPECT_TRUE(platform.messages.empty()) << c.name;
        }
        // The icon table follows the entries: every shown entry keeps the picture it had.
        EXPECT_EQ(form->panel().IconHandles().size(), size_t(model().entryCount() + 1)) << c.name;
        for (int i = 1; i <= model().entryCount(); ++i)
            EXPECT_EQ(model().entry(i).EntryNo.isEmpty(), false) << c.name;
    }
}

TEST_F(RancherFormEditTest, DeletingLeavingABlankOnABlankAsksNothingButClosingUpWorks)
{
    startWith({entry(QStringLiteral("A"), QStringLiteral("editor")), blank(),
               entry(QStringLiteral("C"), QStringLiteral("editor"))});
    rightClick(2);
    // Deleting a blank while leaving a blank asks nothing and changes nothing.
    choose("mnuDelBlanck");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(titles(), QStringLiteral("A _ C"));
    // There is no new right click, and the command still acts on cell 2. Closing up asks once, and
    // C moves to cell 2 with its number rewritten.
    choose("mnuDelNotBlanck");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(titles(), QStringLiteral("A C"));
    EXPECT_EQ(model().entry(2).EntryNo, QStringLiteral("2"));
}

TEST_F(RancherFormEditTest, ExitSavesBothFilesAndCloses)
{
    startLetters(2);
    rightClick(1);
    // A blank at cell 1 makes three entries, matching the " 3" the saved file is expected to hold.
    choose("mnuAddBlank");
    // Removed so that exit must write the settings file again, with the defaults.
    QFile::remove(programFolder() + QStringLiteral("/zunorun.ini"));
    form->mnuEnd_Click();
    EXPECT_FALSE(form->isVisible());
    const QByteArray prg = readFile(programFolder() + QStringLiteral("/zuno.prg"));
    // Fields are quoted and end in CR LF, and the number keeps its leading space.
    EXPECT_TRUE(prg.contains("\" 3\"\r\n")) << prg.constData();
    EXPECT_TRUE(prg.contains("\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"1\"\r\n\"A\"")) << prg.constData();
    EXPECT_EQ(readFile(programFolder() + QStringLiteral("/zunorun.ini")), defaultSettings());
}

TEST_F(RancherFormEditTest, ExitFromTheMainMenuStaysOpenWhenTheFilesCannotBeSaved)
{
    startLetters(1);
    // A folder where zuno.prg belongs cannot be replaced by the saved file.
    QFile::remove(programFolder() + QStringLiteral("/zuno.prg"));
    // A folder at zuno.prg's path makes saving fail.
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("zuno.prg/inside")));
    // The exit command of the main menu, found by object name under mnuIconMain.
    QAction *exit = form->mnuIconMain->findChild<QAction *>(QStringLiteral("mnuEnd"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_TRUE(form->isVisible());
    ASSERT_FALSE(platform.messages.empty());
    // iconOf takes the icon part of the style, which must be Critical.
    EXPECT_EQ(iconOf(platform.messages.back().style), MsgStyle::Critical);

    // Once the obstacle is gone the same command saves and closes.
    ASSERT_TRUE(QDir(programFolder() + QStringLiteral("/zuno.prg")).removeRecursively());
    exit->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(readFile(programFolder() + QStringLiteral("/zuno.prg")).contains("\"A\""));
}

} // namespace
} // namespace zuno::test
