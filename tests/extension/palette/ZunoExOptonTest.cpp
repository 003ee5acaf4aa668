/*
 * Checks the options dialog ZunoExOpton, both on its own and as opened from the palette. It is
 * built from an ExtensionOptions of sound, always-on-top and minutes. It shows two check boxes,
 * two radio buttons with a minutes box that shows only for the second, and OK and cancel buttons;
 * chosenOptions stays empty unless OK is clicked. The layout tests fix the size from twips per
 * pixel and check that no control is cut off or moves. The palette tests answer the dialog through
 * FakePlatform's dialogAnswers, then check the settings file, the reloaded settings, the window
 * flags and the timer.
 */
#include "extension/palette/gui/ZunoExOpton.h"

#include "PaletteFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zuno
{
namespace
{

using test::iniLines;

TEST(ExtensionZunoExOpton, OpensWithTheCurrentOptions)
{
    // Minutes of 0 select Option1 and hide the minutes box and its label, while the box still
    // holds "5".
    ZunoExOpton off({true, false, 0});
    EXPECT_EQ(off.windowTitle(), QStringLiteral("拡張機能   オプション設定"));
    EXPECT_TRUE(off.Check1->isChecked());
    EXPECT_FALSE(off.Check2->isChecked());
    EXPECT_TRUE(off.Option1->isChecked());
    EXPECT_EQ(off.Text1->text(), QStringLiteral("5"));
    EXPECT_TRUE(off.Text1->isHidden());
    EXPECT_TRUE(off.Label1->isHidden());

    // Minutes of 7 select Option2 and show " 7" with a leading blank, the way the settings file
    // writes numbers.
    ZunoExOpton on({false, true, 7});
    EXPECT_FALSE(on.Check1->isChecked());
    EXPECT_TRUE(on.Check2->isChecked());
    EXPECT_TRUE(on.Option2->isChecked());
    EXPECT_EQ(on.Text1->text(), QStringLiteral(" 7"));
    EXPECT_FALSE(on.Text1->isHidden());
    EXPECT_FALSE(on.Label1->isHidden());
    EXPECT_EQ(on.Label1->text(), QStringLiteral("分後に縮小(1 - 10)"));
    EXPECT_EQ(on.OKButton->text(), QStringLiteral("設   定"));
    EXPECT_EQ(on.NoButton->text(), QStringLiteral("ｷｬﾝｾﾙ"));

    // The radio buttons alone hide and show the minutes box.
    on.Option1->click();
    EXPECT_TRUE(on.Text1->isHidden());
    on.Option2->click();
    EXPECT_FALSE(on.Text1->isHidden());
}

TEST(ExtensionZunoExOpton, MinutesAreRoundedAndClamped)
{
    struct Case {
        const char *text;
        int minutes;
    };
    // These rows give the same minutes as the same inputs do for autoMinimizeMinutesFromText.
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"word", 1}, {"25", 10}, {"7.6", 8}, {"2.5", 2}};
    for (const Case &c : cases) {
        ZunoExOpton dialog({false, false, 0});
        dialog.Option2->click();
        dialog.Text1->setText(QString::fromUtf8(c.text));
        dialog.OKButton->click();
        // chosenOptions holds a value once OK has been clicked.
        ASSERT_TRUE(dialog.chosenOptions().has_value());
        EXPECT_EQ(dialog.chosenOptions()->AutoMinimizeMinutes, c.minutes) << c.text;
    }
}

TEST(ExtensionZunoExOpton, DoNotMeansNeverWhateverTheMinutesSay)
{
    ZunoExOpton dialog({false, false, 4});
    dialog.Check1->setChecked(true);
    dialog.Check2->setChecked(true);
    dialog.Option1->click();
    dialog.OKButton_Click();
    // With Option1 chosen the minutes become 0 even though 4 was set, while both check boxes pass
    // through.
    EXPECT_EQ(dialog.chosenOptions(), (ExtensionOptions{true, true, 0}));
}

TEST(ExtensionZunoExOpton, CancelChoosesNothing)
{
    ZunoExOpton dialog({false, false, 4});
    dialog.Check1->setChecked(true);
    dialog.NoButton->click();
    EXPECT_FALSE(dialog.chosenOptions().has_value());
    // Cancel leaves the dialog's result as Rejected.
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
}

// Every control lies inside its parent and shows its whole text.
void expectWholeAndInside(QWidget *control, const char *name)
{
    // The parent's own area starts at (0,0), because a child's geometry is relative to its parent.
    const QRect area(QPoint(0, 0), control->parentWidget()->size());
    EXPECT_TRUE(area.contains(control->geometry())) << name;
    EXPECT_LE(control->sizeHint().width(), control->width()) << name;
    // A height up to 4 pixels short of the hint is allowed.
    EXPECT_LE(control->sizeHint().height(), control->height() + 4) << name;
}

TEST(ExtensionZunoExOpton, HasItsFixedSizeAtEveryResolutionAndNothingMoves)
{
    const struct {
        double twipsPerPixel;
        // 4800 by 3300 twips divided by 15 gives 320 by 220, and divided by 12 gives 400 by 275.
        QSize size; // 4800 x 3300 twips
    } cases[] = {{15, {320, 220}}, {12, {400, 275}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.twipsPerPixel);
        // Both twips-per-pixel values are passed so the dialog turns its twips sizes into pixels
        // at that scale.
        ZunoExOpton dialog({true, false, 5}, nullptr, c.twipsPerPixel, c.twipsPerPixel);
        dialog.show();
        EXPECT_EQ(dialog.size(), c.size);
        EXPECT_EQ(dialog.minimumSize(), c.size);
        // Equal minimum and maximum sizes keep the dialog from being resized.
        EXPECT_EQ(dialog.maximumSize(), c.size);
        // The title bar holds the whole caption beside the window manager's buttons.
        EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(ZunoExOpton::Caption) + 80);
        // A picture of the box at that size, every text whole.
        EXPECT_EQ(dialog.grab().size(), c.size);
        const std::pair<QWidget *, const char *> controls[] = {
            {dialog.Check1, "Check1"},   {dialog.Check2, "Check2"},     {dialog.Frame1, "Frame1"},
            {dialog.Option1, "Option1"}, {dialog.Option2, "Option2"},   {dialog.Text1, "Text1"},
            {dialog.Label1, "Label1"},   {dialog.OKButton, "OKButton"}, {dialog.NoButton, "NoButton"}};
        for (const auto &[control, name] : controls) {
            if (control != dialog.Text1) // a text box's size hint is a generic width
                expectWholeAndInside(control, name);
        }
        // The minutes box needs room for " 10", the widest allowed value, plus 12 pixels.
        EXPECT_GE(dialog.Text1->width(), dialog.Text1->fontMetrics().horizontalAdvance(QStringLiteral(" 10")) + 12);
        EXPECT_FALSE(dialog.Label1->geometry().intersects(dialog.Text1->geometry()));
        EXPECT_FALSE(dialog.OKButton->geometry().intersects(dialog.NoButton->geometry()));

        // Choosing しない and する again hides and shows the minutes; nothing else moves.
        std::vector<QRect> before;
        // Geometries are stored before toggling so each control can be compared afterwards.
        for (const auto &control : controls)
            before.push_back(control.first->geometry());
        dialog.Option1->click();
        EXPECT_TRUE(dialog.Text1->isHidden());
        dialog.Option2->click();
        EXPECT_FALSE(dialog.Text1->isHidden());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(controls[i].first->geometry(), before[i]) << controls[i].second;
        EXPECT_EQ(dialog.size(), c.size);
    }
}

class OptionsFromPaletteTest : public test::PaletteFixture
{
  protected:
    // Answers the options box when it opens: `fill` changes it, then `finish` closes it.
    void answerDialog(std::function<void(ZunoExOpton &)> fill, bool ok)
    {
        // The answer runs when the palette shows the dialog, and its return value is what the
        // palette gets as the dialog's result.
        platform.dialogAnswers.push_back([this, fill, ok](QDialog &shown) {
            auto *dialog = qobject_cast<ZunoExOpton *>(&shown);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            // Records whether the palette's timer was running at the moment the dialog appeared.
            timerRanWhileOpen = form->Timer1->isActive();
            fill(*dialog);
            (ok ? dialog->OKButton : dialog->NoButton)->click();
            return dialog->result();
        });
    }
    // Starts true, so if the dialog is never opened the timer checks fail.
    bool timerRanWhileOpen = true;
};

TEST_F(OptionsFromPaletteTest, SetStoresTheOptionsAndReloadsThePalette)
{
    // Sound off, always-on-top off, 4 minutes and one warp folder.
    writeIni(iniLines({" 1500", " 3000", " False", " False", " 4", "/w1"}));
    ExpandForm &palette = load();
    palette.show();
    ASSERT_TRUE(palette.Timer1->isActive());
    answerDialog(
        [](ZunoExOpton &d) {
            d.Check1->setChecked(true);
            d.Check2->setChecked(true);
            // "7.6" rounds to 8, which the file must then hold.
            d.Text1->setText("7.6");
        },
        true);
    palette.MyOption_Click();

    EXPECT_FALSE(timerRanWhileOpen);
    // Only the changed lines differ; the positions and the warp folder stay as they were.
    EXPECT_EQ(iniBytes(), iniLines({" 1500", " 3000", "True", "True", " 8", "/w1"}));
    EXPECT_TRUE(palette.settings.SoundOn);
    EXPECT_EQ(palette.settings.AutoMinimizeMinutes, 8);
    // The warp folder is not part of the dialog, so it can only come from reading the file again.
    EXPECT_EQ(palette.settings.WarpFolders, QStringList{"/w1"}); // read back from the file
    EXPECT_TRUE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(palette.Timer1->isActive());

    // Switching always-on-top off takes effect through the next reload as well.
    answerDialog([](ZunoExOpton &d) { d.Check2->setChecked(false); }, true);
    palette.MyOption_Click();
    EXPECT_FALSE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionsFromPaletteTest, TheBoxOpensAtTheScreensResolution)
{
    writeDefaultIni();
    // At 12 twips per pixel the box must be 400 by 275.
    platform.twipsX = platform.twipsY = 12; // 120 DPI
    ExpandForm &palette = load();
    QSize shown;
    // This answer rejects without touching the box and only notes its size.
    platform.dialogAnswers.push_back([&](QDialog &dialog) {
        shown = dialog.size();
        return int(QDialog::Rejected);
    });
    palette.MyOption_Click();
    EXPECT_EQ(shown, QSize(400, 275));
}

TEST_F(OptionsFromPaletteTest, CancelChangesNothingOnDisk)
{
    const QByteArray before = iniLines({" 1500", " 3000", "True", " False", " 4", "/w1"});
    writeIni(before);
    // The time is kept to prove the file was not written again, not merely written with equal
    // bytes.
    const QDateTime modified = QFileInfo(iniPath()).lastModified();
    ExpandForm &palette = load();
    palette.show();
    answerDialog(
        [](ZunoExOpton &d) {
            d.Check1->setChecked(false);
            d.Check2->setChecked(true);
            d.Option1->click();
        },
        false);
    palette.MyOption_Click();

    EXPECT_FALSE(timerRanWhileOpen);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(QFileInfo(iniPath()).lastModified(), modified);
    // The palette keeps the options it loaded: sound on, always-on-top off and 4 minutes.
    EXPECT_EQ(palette.options(), (ExtensionOptions{true, false, 4}));
    EXPECT_FALSE(palette.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(palette.Timer1->isActive()); // re-armed after the box closed
}

} // namespace
} // namespace zuno
