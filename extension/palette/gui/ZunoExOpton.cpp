#include "extension/palette/gui/ZunoExOpton.h"

#include "common/ValueText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuno
{

ZunoExOpton::ZunoExOpton(const ExtensionOptions &current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Caption);
    setModal(true);

    Check1 = new QCheckBox(QStringLiteral("効果音を出す"), this);
    Check2 = new QCheckBox(QStringLiteral("常に手前に表示"), this);
    Frame1 = new QGroupBox(QStringLiteral("自動縮小設定"), this);
    Option1 = new QRadioButton(QStringLiteral("しない"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("する"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("5"), Frame1);
    Text1->setMaximumWidth(48);
    Label1 = new QLabel(QStringLiteral("分後に縮小(1 - 10)"), Frame1);
    OKButton = new QPushButton(QStringLiteral("設   定"), this);
    NoButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    OKButton->setDefault(true);

    auto *minutes = new QHBoxLayout;
    minutes->addWidget(Option2);
    minutes->addWidget(Text1);
    minutes->addWidget(Label1);
    minutes->addStretch();
    auto *frame = new QVBoxLayout(Frame1);
    frame->addWidget(Option1);
    frame->addLayout(minutes);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(NoButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Check1);
    layout->addWidget(Check2);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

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
    chosen.AutoMinimizeMinutes = Option1->isChecked() ? 0 : autoMinimizeMinutesFromText(Text1->text());
    m_result = chosen;
    accept();
}

void ZunoExOpton::NoButton_Click()
{
    m_result.reset();
    reject();
}

} // namespace zuno
