/*
 * A modal options dialog for the launcher. It places its controls at fixed twip positions
 * converted to pixels, fills them from the LauncherModel when it is built, and shows or hides the
 * shrink delay controls as the two shrink radio buttons are clicked. The set button checks the
 * delay text first; only then does it write every setting back to the model, call the reload
 * callback and close. Cancel closes without touching the model.
 */
#include "launcher/gui/Form8.h"

#include "launcher/core/LauncherModel.h"
#include "launcher/core/ShrinkDelayText.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace zuno
{

// Shown by Command1_Click when the delay box does not hold a whole number of seconds.
const QString Form8::BadDelayMessage = QStringLiteral("縮小するまでの秒数は 0 から 65 までの整数で入力して下さい");

namespace
{
// The fixed client area of the dialog; setFixedSize converts it to pixels with the same rule as
// the controls.
constexpr int ClientWidthTwips = 7050;
constexpr int ClientHeightTwips = 3885;
// The dialog opens this far right of and below its owner's frame corner; at 15 twips per pixel
// that is 40 pixels.
constexpr int OwnerOffsetTwips = 600;

// Where each control stands, in twips, relative to its container (the window, a frame, or Picture1),
// as the window was designed: the two check boxes top left, Frame1 top right, Frame2 and Frame3
// across the width, the two buttons at the bottom. Nothing moves when controls are hidden.
struct TwipRect {
    int left, top, width, height;
};
constexpr TwipRect Check1Rect{120, 240, 1935, 300};
constexpr TwipRect Check3Rect{120, 600, 1935, 300};
constexpr TwipRect Frame1Rect{2160, 60, 4845, 1050};
constexpr TwipRect Option1Rect{120, 300, 960, 300};
constexpr TwipRect Option2Rect{1140, 300, 780, 300};
constexpr TwipRect Text1Rect{1980, 270, 495, 330};
constexpr TwipRect Label1Rect{2535, 330, 2190, 255};
constexpr TwipRect Picture1Rect{120, 660, 4605, 330};
constexpr TwipRect Option5Rect{0, 0, 1935, 300};
constexpr TwipRect Option6Rect{2100, 0, 1500, 300};
constexpr TwipRect Frame2Rect{60, 1170, 6945, 675};
constexpr TwipRect Option3Rect{120, 300, 3255, 300};
constexpr TwipRect Option4Rect{3480, 300, 3255, 300};
constexpr TwipRect Frame3Rect{60, 1905, 6945, 1455};
constexpr TwipRect Check2Rect{120, 300, 6600, 300};
constexpr TwipRect Check4Rect{120, 660, 6600, 300};
constexpr TwipRect Check5Rect{120, 1020, 6600, 300};
constexpr TwipRect Command1Rect{3810, 3450, 1365, 375};
constexpr TwipRect Command2Rect{5370, 3450, 1365, 375};
} // namespace

Form8::Form8(Platform &platform, LauncherModel &model, std::function<void()> reloadLauncherWindow, QWidget *owner)
    : QDialog(owner), m_platform(platform), m_model(model), m_reloadLauncherWindow(std::move(reloadLauncherWindow))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("ランチャー オプション設定"));
    setModal(true);
    buildControls();
    Form_Load();
}

QRect Form8::pixelRect(int left, int top, int width, int height) const
{
    // A missing or non-positive ratio falls back to 15 twips per pixel, so the divisions below
    // never divide by zero.
    const double perPixelX = m_platform.twipsPerPixelX() > 0 ? m_platform.twipsPerPixelX() : 15.0;
    const double perPixelY = m_platform.twipsPerPixelY() > 0 ? m_platform.twipsPerPixelY() : 15.0;
    const auto x = [perPixelX](int twips) { return static_cast<int>(std::lround(twips / perPixelX)); };
    // At 15 twips per pixel, Check1Rect's left edge 120 becomes 8 and its right edge 2055 becomes
    // 137. The inclusive right edge is then 136, giving a width of 129.
    const auto y = [perPixelY](int twips) { return static_cast<int>(std::lround(twips / perPixelY)); };
    // Edges are converted, not sizes, so that neighbours meet exactly as designed.
    return QRect(QPoint(x(left), y(top)), QPoint(x(left + width) - 1, y(top + height) - 1));
}

void Form8::buildControls()
{
    // Each control is placed relative to the widget it was created in: the dialog, a frame or
    // Picture1.
    const auto place = [this](QWidget *widget, const TwipRect &r) {
        widget->setGeometry(pixelRect(r.left, r.top, r.width, r.height));
    };

    Check1 = new QCheckBox(QStringLiteral("常に手前に表示"), this);
    Check3 = new QCheckBox(QStringLiteral("効果音を出す"), this);
    place(Check1, Check1Rect);
    place(Check3, Check3Rect);

    Frame1 = new QGroupBox(QStringLiteral("自動縮小設定"), this);
    Option1 = new QRadioButton(QStringLiteral("しない"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("する"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("20"), Frame1);
    Text1->setMaxLength(8);
    Label1 = new QLabel(QStringLiteral("秒後に縮小(0-65)"), Frame1);
    // Option5 and Option6 sit in Picture1, not directly in Frame1. Qt makes radio buttons
    // exclusive per parent, so they form a group apart from Option1 and Option2.
    Picture1 = new QWidget(Frame1);
    Option5 = new QRadioButton(QStringLiteral("ﾀｽｸﾊﾞｰ化のみ"), Picture1);
    Option6 = new QRadioButton(QStringLiteral("ｱｲｺﾝ化"), Picture1);
    // These defaults only hold until Form_Load sets the checks from the model.
    Option2->setChecked(true);
    Option6->setChecked(true);
    place(Frame1, Frame1Rect);
    place(Option1, Option1Rect);
    place(Option2, Option2Rect);
    place(Text1, Text1Rect);
    place(Label1, Label1Rect);
    place(Picture1, Picture1Rect);
    place(Option5, Option5Rect);
    place(Option6, Option6Rect);

    Frame2 = new QGroupBox(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ起動方法"), this);
    Option3 = new QRadioButton(QStringLiteral("シングルクリックで起動する"), Frame2);
    Option4 = new QRadioButton(QStringLiteral("ダブルクリックで起動する"), Frame2);
    Option3->setChecked(true);
    place(Frame2, Frame2Rect);
    place(Option3, Option3Rect);
    place(Option4, Option4Rect);

    Frame3 = new QGroupBox(QStringLiteral("関連付け"), this);
    Check2 = new QCheckBox(QStringLiteral("ランチャーの起動と同時に拡張機能も起動する"), Frame3);
    Check4 = new QCheckBox(QStringLiteral("エクスプローラの起動と同時に拡張機能も起動する"), Frame3);
    Check5 = new QCheckBox(QStringLiteral("拡張機能の起動と同時にエクスプローラも起動する"), Frame3);
    place(Frame3, Frame3Rect);
    place(Check2, Check2Rect);
    place(Check4, Check4Rect);
    place(Check5, Check5Rect);

    Command1 = new QPushButton(QStringLiteral("設定"), this);
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    // Without autoDefault, neither button becomes the default through focus.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    place(Command1, Command1Rect);
    place(Command2, Command2Rect);

    // The client area as designed; the window is not resizable.
    setFixedSize(pixelRect(0, 0, ClientWidthTwips, ClientHeightTwips).size());

    // Clicking the shrink options only changes what is visible; their values are read when the set
    // button is pressed.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form8::moveToTwips(QPoint topLeftTwips)
{
    // Screen twips are divided by the platform's ratio. For example, 3000 twips at 15 per pixel is
    // 200 pixels.
    move(static_cast<int>(std::lround(topLeftTwips.x() / m_platform.twipsPerPixelX())),
         static_cast<int>(std::lround(topLeftTwips.y() / m_platform.twipsPerPixelY())));
}

void Form8::showShrinkControls(bool visible)
{
    Label1->setVisible(visible);
    Text1->setVisible(visible);
    // Hiding Picture1 hides Option5 and Option6 along with it.
    Picture1->setVisible(visible);
}

void Form8::Form_Load()
{
    // Without an owner the dialog keeps the position the window system gives it.
    if (QWidget *owner = parentWidget()) {
        const QPoint corner = owner->frameGeometry().topLeft();
        move(corner.x() + static_cast<int>(std::lround(OwnerOffsetTwips / m_platform.twipsPerPixelX())),
             corner.y() + static_cast<int>(std::lround(OwnerOffsetTwips / m_platform.twipsPerPixelY())));
    }
    // A non-zero delay shows whole seconds, with the remainder dropped: 20500 ms gives " 20". A
    // zero delay hides the box and leaves its "20" in place.
    if (m_model.ShrinkDelay != 0) {
        Option2->setChecked(true);
        Text1->setVisible(true);
        Label1->setVisible(true);
        Text1->setText(shrinkDelaySecondsText(m_model.ShrinkDelay));
        (m_model.settings.ShrinkToTaskbar ? Option5 : Option6)->setChecked(true);
    } else {
        Option1->setChecked(true);
        showShrinkControls(false);
    }
    (m_model.SingleClickLaunch ? Option3 : Option4)->setChecked(true);
    Check1->setChecked(m_model.settings.AlwaysOnTop);
    Check2->setChecked(m_model.settings.StartExWithLauncher);
    Check3->setChecked(m_model.settings.SoundOn);
    Check4->setChecked(m_model.settings.StartExWithExplorer);
    Check5->setChecked(m_model.settings.StartExplorerWithEx);
}

void Form8::Option1_Click()
{
    showShrinkControls(false);
}

void Form8::Option2_Click()
{
    showShrinkControls(true);
}

void Form8::Command1_Click()
{
    int32_t shrinkDelay = 0;
    // With Option1 checked the delay is 0, whatever the box says. Otherwise " 12 " gives 12000 and
    // "70" is capped to 65000.
    if (!Option1->isChecked()) {
        // Nothing is stored until the delay is known to be a whole number of seconds.
        const std::optional<int32_t> delay = shrinkDelayFromSecondsText(Text1->text());
        if (!delay) {
            m_platform.messageBox(BadDelayMessage, MsgStyle::Critical);
            Text1->setFocus();
            Text1->selectAll();
            // The dialog stays open and the model keeps every earlier value.
            return;
        }
        shrinkDelay = *delay;
    }
    m_model.ShrinkDelay = shrinkDelay;
    m_model.SingleClickLaunch = Option3->isChecked();
    m_model.settings.StartExWithLauncher = Check2->isChecked();
    m_model.settings.SoundOn = Check3->isChecked();
    m_model.settings.StartExWithExplorer = Check4->isChecked();
    m_model.settings.StartExplorerWithEx = Check5->isChecked();
    m_model.settings.ShrinkToTaskbar = Option5->isChecked();
    m_model.settings.AlwaysOnTop = Check1->isChecked();
    // The callback is optional; an empty one is skipped.
    if (m_reloadLauncherWindow)
        m_reloadLauncherWindow();
    accept();
}

void Form8::Command2_Click()
{
    // Nothing was written to the model before the set button, so rejecting leaves every setting as
    // it was.
    reject();
}

} // namespace zuno
