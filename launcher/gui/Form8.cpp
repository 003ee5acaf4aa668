#include "launcher/gui/Form8.h"

#include "launcher/core/LauncherModel.h"
#include "launcher/core/ShrinkDelayText.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace zuno
{

const QString Form8::BadDelayMessage = QStringLiteral("縮小するまでの秒数は 0 から 65 までの整数で入力して下さい");

namespace
{
// Client area and button size as designed, in twips.
constexpr int ClientWidthTwips = 7050;
constexpr int ClientHeightTwips = 3885;
constexpr int ButtonWidthTwips = 1365;
constexpr int ButtonHeightTwips = 375;
constexpr int OwnerOffsetTwips = 600;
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

void Form8::buildControls()
{
    const auto px = [this](int twips, bool horizontal) {
        const double perPixel = horizontal ? m_platform.twipsPerPixelX() : m_platform.twipsPerPixelY();
        return static_cast<int>(std::lround(twips / (perPixel > 0 ? perPixel : 15.0)));
    };

    Check1 = new QCheckBox(QStringLiteral("常に手前に表示"), this);
    Check3 = new QCheckBox(QStringLiteral("効果音を出す"), this);

    Frame1 = new QGroupBox(QStringLiteral("自動縮小設定"), this);
    Option1 = new QRadioButton(QStringLiteral("しない"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("する"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("20"), Frame1);
    Text1->setMaxLength(8);
    Text1->setFixedWidth(px(495, true));
    Label1 = new QLabel(QStringLiteral("秒後に縮小(0-65)"), Frame1);
    Picture1 = new QWidget(Frame1);
    Option5 = new QRadioButton(QStringLiteral("ﾀｽｸﾊﾞｰ化のみ"), Picture1);
    Option6 = new QRadioButton(QStringLiteral("ｱｲｺﾝ化"), Picture1);
    Option2->setChecked(true);
    Option6->setChecked(true);

    auto *delayRow = new QHBoxLayout;
    delayRow->addWidget(Option1);
    delayRow->addWidget(Option2);
    delayRow->addWidget(Text1);
    delayRow->addWidget(Label1);
    delayRow->addStretch();
    auto *shrinkKind = new QHBoxLayout(Picture1);
    shrinkKind->setContentsMargins(0, 0, 0, 0);
    shrinkKind->addWidget(Option5);
    shrinkKind->addWidget(Option6);
    shrinkKind->addStretch();
    auto *frame1Layout = new QVBoxLayout(Frame1);
    frame1Layout->addLayout(delayRow);
    frame1Layout->addWidget(Picture1);

    Frame2 = new QGroupBox(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ起動方法"), this);
    Option3 = new QRadioButton(QStringLiteral("シングルクリックで起動する"), Frame2);
    Option4 = new QRadioButton(QStringLiteral("ダブルクリックで起動する"), Frame2);
    Option3->setChecked(true);
    auto *frame2Layout = new QHBoxLayout(Frame2);
    frame2Layout->addWidget(Option3);
    frame2Layout->addWidget(Option4);
    frame2Layout->addStretch();

    Frame3 = new QGroupBox(QStringLiteral("関連付け"), this);
    Check2 = new QCheckBox(QStringLiteral("ランチャーの起動と同時に拡張機能も起動する"), Frame3);
    Check4 = new QCheckBox(QStringLiteral("エクスプローラの起動と同時に拡張機能も起動する"), Frame3);
    Check5 = new QCheckBox(QStringLiteral("拡張機能の起動と同時にエクスプローラも起動する"), Frame3);
    auto *frame3Layout = new QVBoxLayout(Frame3);
    frame3Layout->addWidget(Check2);
    frame3Layout->addWidget(Check4);
    frame3Layout->addWidget(Check5);

    Command1 = new QPushButton(QStringLiteral("設定"), this);
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton *button : {Command1, Command2}) {
        button->setAutoDefault(false);
        button->setMinimumSize(px(ButtonWidthTwips, true), px(ButtonHeightTwips, false));
    }

    auto *leftChecks = new QVBoxLayout;
    leftChecks->addWidget(Check1);
    leftChecks->addWidget(Check3);
    leftChecks->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto *grid = new QGridLayout(this);
    grid->addLayout(leftChecks, 0, 0);
    grid->addWidget(Frame1, 0, 1);
    grid->addWidget(Frame2, 1, 0, 1, 2);
    grid->addWidget(Frame3, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumSize(px(ClientWidthTwips, true), px(ClientHeightTwips, false));

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form8::moveToTwips(QPoint topLeftTwips)
{
    move(static_cast<int>(std::lround(topLeftTwips.x() / m_platform.twipsPerPixelX())),
         static_cast<int>(std::lround(topLeftTwips.y() / m_platform.twipsPerPixelY())));
}

void Form8::showShrinkControls(bool visible)
{
    Label1->setVisible(visible);
    Text1->setVisible(visible);
    Picture1->setVisible(visible);
}

void Form8::Form_Load()
{
    if (QWidget *owner = parentWidget()) {
        const QPoint corner = owner->frameGeometry().topLeft();
        move(corner.x() + static_cast<int>(std::lround(OwnerOffsetTwips / m_platform.twipsPerPixelX())),
             corner.y() + static_cast<int>(std::lround(OwnerOffsetTwips / m_platform.twipsPerPixelY())));
    }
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
    if (!Option1->isChecked()) {
        // Nothing is stored until the delay is known to be a whole number of seconds.
        const std::optional<int32_t> delay = shrinkDelayFromSecondsText(Text1->text());
        if (!delay) {
            m_platform.messageBox(BadDelayMessage, MsgStyle::Critical);
            Text1->setFocus();
            Text1->selectAll();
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
    if (m_reloadLauncherWindow)
        m_reloadLauncherWindow();
    accept();
}

void Form8::Command2_Click()
{
    reject();
}

} // namespace zuno
