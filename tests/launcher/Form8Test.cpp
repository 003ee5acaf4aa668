// The launcher's options window: controls loaded from the model, the shrink options shown and
// hidden, "設定" storing each setting into its own field (and asking for the reload), the delay text
// rules and refusal, and "キャンセル" changing nothing.
#include "launcher/gui/Form8.h"
#include "launcher/core/LauncherModel.h"
#include "support/FakePlatform.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace zuno;

namespace
{

// The fixture pairs a FakePlatform, which collects messages, with a model and a reload callback.
// The callback counts reload requests and copies the model, so the tests can see what was stored
// before the reload was asked for.
class Form8Test : public ::testing::Test
{
  protected:
    // A fresh window over the current model; `reloads` counts the reload requests and
    // `modelAtReload` keeps what the model held when the reload was asked for.
    std::unique_ptr<Form8> open()
    {
        // The callback captures this, so a form must not outlive the fixture. A copy is taken at
        // each reload so that later changes to m_model do not alter it.
        return std::make_unique<Form8>(m_platform, m_model, [this] {
            ++reloads;
            modelAtReload = m_model;
        });
    }

    FakePlatform m_platform;
    LauncherModel m_model;
    int reloads = 0;
    LauncherModel modelAtReload;
};

// The default model has shrinking on, so Option2 is checked and the delay controls are shown.
// 20000 ms shows as " 20", with a leading space. Option6, not the taskbar choice, is checked.
// Option4 is checked, and Check3 alone among the boxes, since SoundOn is on by default.
TEST_F(Form8Test, OpensWithTheDefaultsAndTheDelayInSeconds)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ランチャー オプション設定"));
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->Option2->text(), QStringLiteral("する"));
    EXPECT_EQ(form->Text1->text(), QStringLiteral(" 20"));
    EXPECT_FALSE(form->Text1->isHidden());
    EXPECT_FALSE(form->Label1->isHidden());
    EXPECT_FALSE(form->Picture1->isHidden());
    EXPECT_TRUE(form->Option6->isChecked());
    EXPECT_TRUE(form->Option4->isChecked()); // a double click starts entries by default
    EXPECT_TRUE(form->Check3->isChecked());
    for (QCheckBox *check : {form->Check1, form->Check2, form->Check4, form->Check5})
        EXPECT_FALSE(check->isChecked()) << check->text().toStdString();
}

// A delay of 0 checks Option1 and hides Text1, Label1 and Picture1. Although ShrinkToTaskbar is
// true, Option6 stays checked while shrinking is off.
TEST_F(Form8Test, OpensWithShrinkingOffAndTheTaskbarChoiceAtItsDesignValue)
{
    m_model.ShrinkDelay = 0;
    m_model.settings.ShrinkToTaskbar = true;
    auto form = open();
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_TRUE(form->Text1->isHidden());
    EXPECT_TRUE(form->Label1->isHidden());
    EXPECT_TRUE(form->Picture1->isHidden());
    EXPECT_TRUE(form->Option6->isChecked());
}

// Milliseconds are divided by 1000 and the remainder is dropped, so 65999 shows as " 65". Option5
// reflects ShrinkToTaskbar, and Option3 reflects SingleClickLaunch.
TEST_F(Form8Test, OpensWithTheDelayRemainderDroppedAndTheTaskbarChoice)
{
    m_model.ShrinkDelay = 65999;
    m_model.SingleClickLaunch = true;
    m_model.settings.ShrinkToTaskbar = true;
    auto form = open();
    EXPECT_EQ(form->Text1->text(), QStringLiteral(" 65"));
    EXPECT_TRUE(form->Option5->isChecked());
    EXPECT_TRUE(form->Option3->isChecked());
}

// Each Boolean setting ticks its own box and no other.
TEST_F(Form8Test, EachSettingLoadsIntoItsOwnCheckBox)
{
    struct Case {
        bool LauncherSettings::*setting;
        QCheckBox *Form8::*box;
    };
    const Case cases[] = {
        {&LauncherSettings::AlwaysOnTop, &Form8::Check1},
        {&LauncherSettings::StartExWithLauncher, &Form8::Check2},
        {&LauncherSettings::SoundOn, &Form8::Check3},
        {&LauncherSettings::StartExWithExplorer, &Form8::Check4},
        {&LauncherSettings::StartExplorerWithEx, &Form8::Check5},
    };
    // Settings are reset for every case. SoundOn is then cleared, because its default of true
    // would tick Check3. Exactly one setting is set after that.
    for (const Case &c : cases) {
        m_model.settings = LauncherSettings{};
        m_model.settings.SoundOn = false;
        m_model.settings.*c.setting = true;
        auto form = open();
        // Each box must be ticked only when it is the box of the setting that was set.
        for (const Case &other : cases)
            EXPECT_EQ((form.get()->*other.box)->isChecked(), other.box == c.box)
                << (form.get()->*other.box)->text().toStdString();
    }
}

// Hiding the delay controls keeps their contents, so turning shrinking back on shows the text "33"
// and the taskbar choice unchanged.
TEST_F(Form8Test, OffHidesTheDelayControlsAndOnShowsThemAgainWithTheirValues)
{
    auto form = open();
    form->Text1->setText(QStringLiteral("33"));
    form->Option5->setChecked(true);
    form->Option1->click();
    EXPECT_TRUE(form->Text1->isHidden());
    EXPECT_TRUE(form->Label1->isHidden());
    EXPECT_TRUE(form->Picture1->isHidden());
    form->Option2->click();
    EXPECT_FALSE(form->Text1->isHidden());
    EXPECT_FALSE(form->Label1->isHidden());
    EXPECT_FALSE(form->Picture1->isHidden());
    EXPECT_EQ(form->Text1->text(), QStringLiteral("33"));
    EXPECT_TRUE(form->Option5->isChecked());
}

// Confirming with nothing changed leaves the model equal, asks for one reload, accepts the dialog
// and shows no message.
TEST_F(Form8Test, ConfirmingUnchangedKeepsEverythingAndAsksForTheReload)
{
    const LauncherModel before = m_model;
    auto form = open();
    form->Command1->click();
    EXPECT_EQ(m_model, before);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(m_platform.messages.empty());
}

// The text is trimmed, read as whole seconds, multiplied by 1000 and capped at 65000. "99" gives
// 65000, " 7 " and "007" give 7000, and a 30-digit number also gives 65000 rather than being
// refused. Command1_Click is called directly instead of clicking.
TEST_F(Form8Test, DelayTextBecomesMillisecondsCappedAt65000)
{
    struct Case {
        const char *text;
        int32_t expected;
    };
    const Case cases[] = {{" 20", 20000}, {"65", 65000}, {"99", 65000}, {"0", 0},
                          {" 7 ", 7000},  {"007", 7000}, {"1", 1000},   {"123456789012345678901234567890", 65000}};
    for (const Case &c : cases) {
        m_model.ShrinkDelay = 20000;
        auto form = open();
        form->Text1->setText(QString::fromUtf8(c.text));
        form->Command1_Click();
        EXPECT_EQ(m_model.ShrinkDelay, c.expected) << c.text;
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.text;
    }
    EXPECT_TRUE(m_platform.messages.empty());
}

// Zero seconds is stored as 0, the same value that "off" stores, so the next window opens with
// Option1 checked.
TEST_F(Form8Test, ZeroSecondsMeansNeverAndTheNextOpeningShowsOff)
{
    auto form = open();
    form->Text1->setText(QStringLiteral("0"));
    form->Command1_Click();
    EXPECT_EQ(m_model.ShrinkDelay, 0);
    auto again = open();
    EXPECT_TRUE(again->Option1->isChecked());
    EXPECT_TRUE(again->Text1->isHidden());
}

// The refused texts are empty, blank, letters, a signed number with - or +, a decimal, an
// exponent, a trailing non-digit, and full-width digits. Each refusal stores nothing, not even the
// Check1 change, asks for no reload, leaves the dialog unaccepted and shows exactly one critical
// BadDelayMessage.
TEST_F(Form8Test, DelayTextThatIsNotAWholeNumberIsRefusedAndNothingIsStored)
{
    const char *bad[] = {"", "   ", "abc", "-5", "2.5", "1e3", "+5", "20秒", "\xEF\xBC\x92\xEF\xBC\x90" /* ２０ */};
    for (const char *text : bad) {
        m_platform.messages.clear();
        m_model = LauncherModel{};
        auto form = open();
        form->Check1->setChecked(true); // a change that must not be stored either
        form->Text1->setText(QString::fromUtf8(text));
        form->Command1_Click();
        EXPECT_EQ(m_model, LauncherModel{}) << text;
        EXPECT_EQ(reloads, 0) << text;
        EXPECT_NE(form->result(), QDialog::Accepted) << text;
        ASSERT_EQ(m_platform.messages.size(), 1u) << text;
        EXPECT_EQ(m_platform.messages[0].text, Form8::BadDelayMessage);
        EXPECT_EQ(m_platform.messages[0].style, MsgStyle::Critical);
    }
}

// With Option1 chosen the text is not read, so "abc" gives no message, the delay is stored as 0,
// and the reload is still asked for.
TEST_F(Form8Test, WithShrinkingOffTheDelayTextIsIgnored)
{
    auto form = open();
    form->Text1->setText(QStringLiteral("abc"));
    form->Option1->click();
    form->Command1_Click();
    EXPECT_EQ(m_model.ShrinkDelay, 0);
    EXPECT_TRUE(m_platform.messages.empty());
    EXPECT_EQ(reloads, 1);
}

// Changing one control changes exactly its own setting; the model already holds it at the reload.
TEST_F(Form8Test, EachControlIsStoredIntoItsOwnSetting)
{
    // change acts on the window, and expect applies the matching change to a default model to
    // build the expected result.
    struct Case {
        const char *name;
        std::function<void(Form8 &)> change;
        std::function<void(LauncherModel &)> expect;
    };
    const Case cases[] = {
        {"Option1", [](Form8 &f) { f.Option1->click(); }, [](LauncherModel &m) { m.ShrinkDelay = 0; }},
        {"Text1", [](Form8 &f) { f.Text1->setText("45"); }, [](LauncherModel &m) { m.ShrinkDelay = 45000; }},
        {"Option5", [](Form8 &f) { f.Option5->click(); }, [](LauncherModel &m) { m.settings.ShrinkToTaskbar = true; }},
        {"Option5 with shrinking off",
         [](Form8 &f) {
             // The taskbar choice made before shrinking is turned off is still stored, together
             // with the delay of 0.
             f.Option5->click();
             f.Option1->click();
         },
         [](LauncherModel &m) {
             m.settings.ShrinkToTaskbar = true;
             m.ShrinkDelay = 0;
         }},
        {"Option3", [](Form8 &f) { f.Option3->click(); }, [](LauncherModel &m) { m.SingleClickLaunch = true; }},
        {"Check1", [](Form8 &f) { f.Check1->click(); }, [](LauncherModel &m) { m.settings.AlwaysOnTop = true; }},
        {"Check2", [](Form8 &f) { f.Check2->click(); },
         [](LauncherModel &m) { m.settings.StartExWithLauncher = true; }},
        {"Check3", [](Form8 &f) { f.Check3->click(); }, [](LauncherModel &m) { m.settings.SoundOn = false; }},
        {"Check4", [](Form8 &f) { f.Check4->click(); },
         [](LauncherModel &m) { m.settings.StartExWithExplorer = true; }},
        {"Check5", [](Form8 &f) { f.Check5->click(); },
         [](LauncherModel &m) { m.settings.StartExplorerWithEx = true; }},
    };
    // The model and the reload count are reset for each case. Both the model after the click and
    // its copy taken at the reload must equal the expected one.
    for (const Case &c : cases) {
        m_model = LauncherModel{};
        LauncherModel expected;
        c.expect(expected);
        reloads = 0;
        auto form = open();
        c.change(*form);
        form->Command1->click();
        EXPECT_EQ(m_model, expected) << c.name;
        EXPECT_EQ(modelAtReload, expected) << c.name;
        EXPECT_EQ(reloads, 1) << c.name;
    }
}

// growTo(2) gives the model content beyond its settings. Cancelling after every control has
// changed leaves all of it equal, asks for no reload, and rejects the dialog.
TEST_F(Form8Test, CancelAfterChangingEverythingChangesNothing)
{
    m_model.growTo(2);
    const LauncherModel before = m_model;
    auto form = open();
    form->Option1->click();
    form->Option5->click();
    form->Option3->click();
    for (QCheckBox *check : {form->Check1, form->Check2, form->Check3, form->Check4, form->Check5})
        check->click();
    form->Command2->click();
    EXPECT_EQ(m_model, before);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

// At 15 twips per pixel the window opens 40 pixels right and 40 pixels below its owner.
// moveToTwips divides by twips per pixel: 6090/15 = 406 and 6405/15 = 427.
TEST_F(Form8Test, OpensBesideItsOwnerAndMovesToTwipPositions)
{
    m_platform.twipsX = 15;
    m_platform.twipsY = 15;
    QWidget owner;
    owner.move(100, 200);
    Form8 form(
        m_platform, m_model, [] {}, &owner);
    EXPECT_EQ(form.pos(), QPoint(140, 240));
    form.moveToTwips(QPoint(6090, 6405));
    EXPECT_EQ(form.pos(), QPoint(406, 427));
}

// The window at the screen's twips per pixel (15 at 96 DPI, 12 at 120 DPI): its designed size, the
// places the design gives, texts that fit their controls, a screenshot of that size with the
// buttons where they belong, and nothing that moves when "しない" and "する" are clicked.
TEST_F(Form8Test, HasItsDesignedSizeAndPlacesAndChoosingOffMovesNothing)
{
    // Both scales are checked in one test; SCOPED_TRACE tags each failure with the scale.
    for (double perPixel : {15.0, 12.0}) {
        SCOPED_TRACE(perPixel);
        m_platform.twipsX = perPixel;
        m_platform.twipsY = perPixel;
        auto form = open();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Rounds to the nearest pixel: 7050 twips is 470 px at 15, and 587.5, rounded to 588, at
        // 12. 3885 twips is 259 px at 15 and 324 px at 12.
        const auto px = [perPixel](int twips) { return static_cast<int>(std::lround(twips / perPixel)); };
        // Maps a control's origin into window coordinates, so controls nested inside group boxes
        // can be compared with window-level places.
        const auto at = [&form](QWidget *w) { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); };

        EXPECT_EQ(form->size(), QSize(px(7050), px(3885)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
        // The places the design gives.
        EXPECT_EQ(at(form->Frame1).left(), px(2160));
        // A tolerance of one pixel allows for rounding the width separately from the left edge.
        EXPECT_NEAR(at(form->Frame1).width(), px(4845), 1);
        EXPECT_EQ(at(form->Frame2).top(), px(1170));
        EXPECT_EQ(at(form->Frame3).top(), px(1905));
        const struct {
            QPushButton *button;
            int left;
        } buttons[] = {{form->Command1, 3810}, {form->Command2, 5370}};
        for (const auto &b : buttons) {
            EXPECT_EQ(at(b.button).topLeft(), QPoint(px(b.left), px(3450))) << b.button->text().toStdString();
            EXPECT_NEAR(at(b.button).width(), px(1365), 1);
            EXPECT_NEAR(at(b.button).height(), px(375), 1);
        }
        // Check1 and Check3 top left, beside Frame1 and above Frame2; Frame2 and Frame3 across.
        for (QCheckBox *check : {form->Check1, form->Check3}) {
            EXPECT_LE(at(check).right(), at(form->Frame1).left());
            EXPECT_LE(at(check).bottom(), at(form->Frame2).top());
        }
        EXPECT_LT(at(form->Check1).top(), at(form->Check3).top());
        for (QGroupBox *frame : {form->Frame2, form->Frame3}) {
            EXPECT_LE(at(frame).left(), px(120));
            EXPECT_GE(at(frame).right(), form->width() - px(120));
        }
        // Option1, Option2, Text1 and Label1 in one row, Picture1 with Option5 and Option6 below.
        const int row = at(form->Option1).center().y();
        // A tolerance of 3 pixels allows for the different heights of a radio button, a line edit
        // and a label whose centres are compared.
        for (QWidget *w : std::initializer_list<QWidget *>{form->Option2, form->Text1, form->Label1})
            EXPECT_NEAR(at(w).center().y(), row, 3);
        EXPECT_GE(at(form->Picture1).top(), at(form->Option1).bottom());
        EXPECT_LE(at(form->Picture1).bottom(), at(form->Frame1).bottom());
        // Every caption fits its control (Qt would cut it).
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
                 form->Check1, form->Check3, form->Option1, form->Option2, form->Option5, form->Option6, form->Option3,
                 form->Option4, form->Check2, form->Check4, form->Check5, form->Command1, form->Command2})
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        EXPECT_LE(form->Label1->sizeHint().width(), form->Label1->width());

        // The screenshot: saved with the build's test output, read back at the window's size, with
        // the buttons drawn where the design puts them.
        QDir().mkpath(QStringLiteral(ZUNO_TEST_OUTPUT_DIR));
        // The file name carries the DPI as 1440 divided by twips per pixel, giving 96 and 120.
        const QString shot =
            QStringLiteral(ZUNO_TEST_OUTPUT_DIR "/Form8-%1dpi.png").arg(static_cast<int>(std::lround(1440 / perPixel)));
        // Saving and then loading from disk shows that the PNG was written at the window's size.
        ASSERT_TRUE(form->grab().save(shot));
        const QImage image(shot);
        EXPECT_EQ(image.size(), QSize(px(7050), px(3885)));
        for (const auto &b : buttons) {
            // Both images are converted to RGB32 so that only pixels are compared, not the pixel
            // formats of the two grabs.
            const QImage expected = b.button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(image.copy(at(b.button)).convertToFormat(QImage::Format_RGB32), expected)
                << b.button->text().toStdString();
        }

        // "しない" and "する" clicked through the window: controls hide and show, nothing moves.
        QList<QRect> before;
        // Taken once and reused after the clicks, so index i pairs each control with its own
        // earlier place.
        const QList<QWidget *> controls = form->findChildren<QWidget *>();
        for (QWidget *w : controls)
            before.append(at(w));
        // Clicks at the centre of Option1 through the window handle, as a user would, rather than
        // calling click().
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at(form->Option1).center());
        EXPECT_TRUE(form->Option1->isChecked());
        EXPECT_TRUE(form->Text1->isHidden());
        EXPECT_TRUE(form->Picture1->isHidden());
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at(form->Option2).center());
        EXPECT_TRUE(form->Option2->isChecked());
        EXPECT_FALSE(form->Text1->isHidden());
        EXPECT_EQ(form->size(), QSize(px(7050), px(3885)));
        // Every child keeps its place, and the window keeps its size, after hiding and showing.
        for (qsizetype i = 0; i < controls.size(); ++i)
            EXPECT_EQ(at(controls[i]), before[i]) << controls[i]->metaObject()->className();
    }
}

} // namespace
