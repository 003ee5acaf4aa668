/*
 * Builds the modal options box from fixed places given in twips, fills it from the current options
 * and turns the person's choice into an ExtensionOptions kept in m_result. The constructor places
 * every control, fixes the box's size and wires the radio and push buttons. Only then does it load
 * the current values, so the slots that show and hide the minutes field are already connected. OK
 * stores the new options and accepts; Cancel clears them and rejects.
 */
#include "extension/palette/gui/ZunoExOpton.h"

#include "common/ValueText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace zuno
{

namespace
{

// Client area and control places in twips (controls of Frame1 relative to the frame).
constexpr int ClientWidth = 4800;
constexpr int ClientHeight = 3300;

struct TwipsRect {
    int left, top, width, height;
};
constexpr TwipsRect Check1Place{240, 180, 2640, 300};
constexpr TwipsRect Check2Place{240, 540, 2640, 300};
constexpr TwipsRect Frame1Place{240, 960, 4320, 1440};
constexpr TwipsRect Option1Place{240, 360, 1500, 300};
constexpr TwipsRect Option2Place{240, 840, 900, 300};
constexpr TwipsRect Text1Place{1140, 810, 600, 360};
constexpr TwipsRect Label1Place{1860, 840, 2280, 300};
constexpr TwipsRect OKButtonPlace{1740, 2640, 1320, 420};
constexpr TwipsRect NoButtonPlace{3240, 2640, 1320, 420};

} // namespace

ZunoExOpton::ZunoExOpton(const ExtensionOptions &current, QWidget *parent, double twipsPerPixelX, double twipsPerPixelY)
    : QDialog(parent)
{
    setWindowTitle(Caption);
    setModal(true);

    Check1 = new QCheckBox(QStringLiteral("効果音を出す"), this);
    Check2 = new QCheckBox(QStringLiteral("常に手前に表示"), this);
    Frame1 = new QGroupBox(QStringLiteral("自動縮小設定"), this);
    // Both radio buttons have Frame1 as parent, which makes them one mutually exclusive pair.
    Option1 = new QRadioButton(QStringLiteral("しない"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("する"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("5"), Frame1);
    Label1 = new QLabel(QStringLiteral("分後に縮小(1 - 10)"), Frame1);
    OKButton = new QPushButton(QStringLiteral("設   定"), this);
    NoButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKButton->setDefault(true);

    // Fixed places and a fixed size, as designed: nothing moves when しない hides the minutes.
    const auto px = [](int twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
    const auto place = [&](QWidget *widget, const TwipsRect &r) {
        widget->setGeometry(px(r.left, twipsPerPixelX), px(r.top, twipsPerPixelY), px(r.width, twipsPerPixelX),
                            px(r.height, twipsPerPixelY));
    };
    place(Check1, Check1Place);
    place(Check2, Check2Place);
    place(Frame1, Frame1Place);
    place(Option1, Option1Place);
    place(Option2, Option2Place);
    place(Text1, Text1Place);
    place(Label1, Label1Place);
    place(OKButton, OKButtonPlace);
    place(NoButton, NoButtonPlace);
    setFixedSize(px(ClientWidth, twipsPerPixelX), px(ClientHeight, twipsPerPixelY));

    connect(Option1, &QRadioButton::clicked, this, &ZunoExOpton::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &ZunoExOpton::Option2_Click);
    connect(OKButton, &QPushButton::clicked, this, &ZunoExOpton::OKButton_Click);
    connect(NoButton, &QPushButton::clicked, this, &ZunoExOpton::NoButton_Click);

    Form_Load(current);
}

void ZunoExOpton::Form_Load(const ExtensionOptions &current)
{
    Check1->setChecked(current.SoundOn);
    Check2->setChecked(current.AlwaysOnTop);
    // Non-zero minutes select Option2 and show the stored value. Zero selects Option1 and leaves
    // the field at its initial "5". The slots are called directly because setChecked does not emit
    // clicked.
    if (current.AutoMinimizeMinutes != 0) {
        Option2->setChecked(true);
        Text1->setText(numberText(current.AutoMinimizeMinutes));
        Option2_Click();
    } else {
        Option1->setChecked(true);
        Option1_Click();
    }
}

void ZunoExOpton::Option1_Click()
{
    Text1->hide();
    Label1->hide();
}

void ZunoExOpton::Option2_Click()
{
    Text1->show();
    Label1->show();
}

void ZunoExOpton::OKButton_Click()
{
    ExtensionOptions chosen;
    chosen.SoundOn = Check1->isChecked();
    chosen.AlwaysOnTop = Check2->isChecked();
    // With Option1 checked the minutes are 0 whatever the field holds; otherwise
    // autoMinimizeMinutesFromText converts the field's text.
    chosen.AutoMinimizeMinutes = Option1->isChecked() ? 0 : autoMinimizeMinutesFromText(Text1->text());
    // The result is stored before accept() so the caller can read chosenOptions() once the dialog
    // has closed.
    m_result = chosen;
    accept();
}

void ZunoExOpton::NoButton_Click()
{
    // Cleared so chosenOptions() reports nothing after Cancel, even after an earlier OK on the
    // same box.
    m_result.reset();
    reject();
}

} // namespace zuno
