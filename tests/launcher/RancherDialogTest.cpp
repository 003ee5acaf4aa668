// The registration dialog: its controls where they belong, tab order, selection on focus, both
// buttons, and the refusal of texts the registration file cannot hold.
#include "launcher/gui/RancherDialog.h"

#include "support/FakePlatform.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zuno
{
namespace
{

class RancherDialogTest : public ::testing::Test
{
  protected:
    // Shows the dialog and gives it the keyboard, as the modal show does.
    void showActive(RancherDialog &dialog)
    {
        // Activation is requested both application-wide and on the window, then awaited, because
        // the key and focus tests need the window to really hold the keyboard. The final
        // processEvents delivers the focus events queued by activation. A failed ASSERT here
        // returns only from this helper.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QApplication::processEvents();
    }

    // Shared by every dialog a test builds. Tests set its twips and screen size before
    // constructing the dialog, so the dialog sees them. It also collects the messages shown
    // through it.
    FakePlatform m_platform;
};

TEST_F(RancherDialogTest, ControlsHaveTheirCaptionsAndPositions)
{
    // The same twip values are checked at 15 and at 12 twips per pixel. The pixel rectangles then
    // differ, which proves every position is derived from twips rather than fixed.
    for (double twips : {15.0, 12.0}) {
        m_platform.twipsX = twips;
        m_platform.twipsY = twips;
        RancherDialog dialog(m_platform);
        // Rounds half away from zero, as std::lround does. The height of 2310 twips is 154 px at
        // 15 but 192.5, hence 193 px, at 12. The width of 6165 is 411 and 513.75, hence 514.
        auto px = [twips](int t) { return int(std::lround(t / twips)); };
        auto rect = [px](int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); };

        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ﾗﾝﾁｬｰ設定ﾀﾞｲｱﾛｸﾞ"));
        EXPECT_EQ(dialog.size(), QSize(px(6165), px(2310)));
        EXPECT_EQ(dialog.Frame2->title(), QStringLiteral("　　タイトル名　,　分類　入力　　"));
        EXPECT_EQ(dialog.Label2->text(), QStringLiteral("タイトル名"));
        EXPECT_EQ(dialog.Label3->text(), QStringLiteral("起動ファイル"));
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝﾊﾟｽ"));
        EXPECT_EQ(dialog.TitleText->text(), QStringLiteral("タイトル名"));
        EXPECT_EQ(dialog.SpeaceText->text(), QStringLiteral("起動ファイル"));
        EXPECT_TRUE(dialog.AppliText->text().isEmpty());
        EXPECT_EQ(dialog.Command4->text(), QStringLiteral("登　　録"));
        EXPECT_EQ(dialog.Command5->text(), QStringLiteral("キャンセル"));

        // The frame sits at 72 twips: 4.8, rounded to 5 px, at 15 twips per pixel, and exactly 6
        // px at 12.
        EXPECT_EQ(dialog.Frame2->geometry(), rect(72, 72, 6012, 2184)) << twips;
        struct Placed {
            QWidget *widget;
            QRect expected;
        } placed[] = {
            {dialog.Label2, rect(156, 396, 1152, 252)},     {dialog.TitleText, rect(1368, 324, 4455, 345)},
            {dialog.Label3, rect(156, 804, 1092, 252)},     {dialog.SpeaceText, rect(1356, 720, 4455, 345)},
            {dialog.Label1, rect(156, 1180, 1128, 264)},    {dialog.AppliText, rect(1356, 1100, 4455, 345)},
            {dialog.Command4, rect(1332, 1584, 1245, 345)}, {dialog.Command5, rect(4572, 1548, 1245, 345)},
        };
        // Geometry is compared relative to Frame2, so each control must be a child of the frame,
        // not of the dialog.
        for (const Placed &p : placed) {
            EXPECT_EQ(p.widget->parentWidget(), dialog.Frame2);
            EXPECT_EQ(p.widget->geometry(), p.expected) << twips;
        }
    }
}

TEST_F(RancherDialogTest, LoadCentresItAndTheCallerMovesIt)
{
    m_platform.screenSize = QSize(1280, 1024);
    // The constructor itself centres the dialog. The expected point is the existing twip sum
    // divided by 15 and rounded: 431.6 gives 432, and 422 stays 422.
    RancherDialog dialog(m_platform);
    // 1280 px * 15 / 2 - 3126 = 6474 twips; 1024 * 15 / 2 - 1350 = 6330 twips.
    EXPECT_EQ(dialog.pos(), QPoint(432, 422));
    // 9600 and 7680 are the screen centre in twips (1280 and 1024 px times 15, halved). The caller
    // subtracts its own offsets, 3006 and 1375, which differ from the load offsets, so the dialog
    // moves.
    dialog.moveTwips(9600 - 3006, 7680 - 1375);
    EXPECT_EQ(dialog.pos(), QPoint(440, 420)); // 6594 / 15 = 439.6, 6305 / 15 = 420.3
}

TEST_F(RancherDialogTest, TabMovesTitleFolderButtonsStartupFile)
{
    RancherDialog dialog(m_platform);
    showActive(dialog);
    EXPECT_EQ(QApplication::focusWidget(), dialog.TitleText);
    // The order is not the screen order. The startup file box, placed between title and folder,
    // comes last, and the final Tab must wrap back to the title box.
    const QWidget *expected[] = {dialog.AppliText, dialog.Command4, dialog.Command5, dialog.SpeaceText,
                                 dialog.TitleText};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

TEST_F(RancherDialogTest, FocusSelectsTheWholeText)
{
    RancherDialog dialog(m_platform);
    dialog.TitleText->setText(QStringLiteral("ズノエディタ"));
    dialog.AppliText->setText(QStringLiteral("/usr/share/applications"));
    showActive(dialog);
    // Activation focused the title box, and that focus alone already selected its whole text.
    EXPECT_EQ(dialog.TitleText->selectedText(), QStringLiteral("ズノエディタ"));

    // By the keyboard.
    QTest::keyClick(dialog.TitleText, Qt::Key_Tab);
    // Lets any selection made after the focus change take effect before it is read.
    QApplication::processEvents();
    EXPECT_EQ(dialog.AppliText->selectedText(), QStringLiteral("/usr/share/applications"));

    // By a click in the middle of the text.
    QTest::mouseClick(dialog.SpeaceText, Qt::LeftButton, {}, QPoint(20, 5));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.SpeaceText);
    EXPECT_EQ(dialog.SpeaceText->selectedText(), QStringLiteral("起動ファイル"));

    // Typing then replaces the whole text.
    QTest::keyClicks(dialog.SpeaceText, QStringLiteral("gedit"));
    EXPECT_EQ(dialog.SpeaceText->text(), QStringLiteral("gedit"));

    // An empty box selects nothing and keeps nothing.
    dialog.AppliText->clear();
    // After clear(), a click must still focus the box but leave nothing selected.
    QTest::mouseClick(dialog.AppliText, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.AppliText);
    EXPECT_FALSE(dialog.AppliText->hasSelectedText());
}

TEST_F(RancherDialogTest, RegisterAsksTheCallerWhichUnloadsTheDialog)
{
    RancherDialog dialog(m_platform);
    dialog.SpeaceText->setText(QStringLiteral("gedit"));
    dialog.AppliText->setText(QStringLiteral("/usr/bin"));
    QString titleSeen;
    // The handler plays the caller: it reads the title while the dialog is still open and then
    // unloads it. That unload is what ends exec() with Accepted.
    QObject::connect(&dialog, &RancherDialog::registerRequested, [&] {
        titleSeen = dialog.TitleText->text();
        dialog.unload();
    });
    QSignalSpy cancelled(&dialog, &RancherDialog::cancelled);
    // Deferred with a zero timer so the click lands only once exec() is running its own event
    // loop.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.Command4, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(titleSeen, QStringLiteral("タイトル名"));
    EXPECT_EQ(cancelled.count(), 0);
    // No message is shown, because the default title, "gedit" and "/usr/bin" are all texts the
    // file can hold.
    EXPECT_TRUE(m_platform.messages.empty());
}

TEST_F(RancherDialogTest, CancelUnloadsResetsTheCaptionAndTellsTheCaller)
{
    // Three ways to cancel: the Cancel button, Escape and closing the window. Each must give the
    // same result.
    for (int way = 0; way < 3; ++way) {
        RancherDialog dialog(m_platform);
        // The register caption is changed first so the test can see cancelling restore it.
        dialog.Command4->setText(QStringLiteral("変更"));
        QSignalSpy cancelled(&dialog, &RancherDialog::cancelled);
        QSignalSpy registered(&dialog, &RancherDialog::registerRequested);
        QTimer::singleShot(0, &dialog, [&] {
            if (way == 0)
                QTest::mouseClick(dialog.Command5, Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << way;
        EXPECT_EQ(cancelled.count(), 1) << way;
        EXPECT_EQ(registered.count(), 0) << way;
        EXPECT_EQ(dialog.Command4->text(), QStringLiteral("登　　録")) << way;
    }
}

TEST_F(RancherDialogTest, TextsTheFileCannotHoldAreRefused)
{
    // Each case puts one character the file cannot hold (a double quote, a line feed, a carriage
    // return or both) into a single box. badBox names that box for the focus check.
    struct Case {
        const char *title;
        const char *startFile;
        const char *folder;
        int badBox; // 0 title, 1 startup file, 2 folder
    } cases[] = {
        {"say \"hi\"", "gedit", "/usr/bin", 0},
        {"editor", "ge\ndit", "/usr/bin", 1},
        {"editor", "gedit", "/usr/\rbin", 2},
        {"line\r\nbreak", "gedit", "/usr/bin", 0},
    };
    for (const Case &c : cases) {
        // A fresh platform per case, so messages holds only this case's warning.
        FakePlatform platform;
        RancherDialog dialog(platform);
        dialog.TitleText->setText(QString::fromUtf8(c.title));
        dialog.SpeaceText->setText(QString::fromUtf8(c.startFile));
        dialog.AppliText->setText(QString::fromUtf8(c.folder));
        showActive(dialog);
        QSignalSpy registered(&dialog, &RancherDialog::registerRequested);
        // Called directly rather than clicked, so the refusal is observed without a modal loop to
        // end.
        dialog.Command4_Click();
        EXPECT_EQ(registered.count(), 0) << c.title;
        ASSERT_EQ(platform.messages.size(), 1u) << c.title;
        EXPECT_EQ(platform.messages[0].text, RancherDialog::unstorableMessage());
        EXPECT_EQ(platform.messages[0].style, MsgStyle::Exclamation);
        EXPECT_TRUE(dialog.isVisible());
        // Same order as the case fields, so badBox indexes the box that must receive focus back.
        QLineEdit *boxes[] = {dialog.TitleText, dialog.SpeaceText, dialog.AppliText};
        EXPECT_EQ(QApplication::focusWidget(), boxes[c.badBox]) << c.title;
    }
}

} // namespace
} // namespace zuno
