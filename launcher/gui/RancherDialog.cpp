/*
 * Builds the registration dialog with every size and place given in twips, turned into pixels with
 * the platform's twips per pixel and rounded to the nearest pixel. An event filter makes each of
 * the three boxes select its whole text once it has the focus. Command4 checks the boxes with
 * isStorableValue: it either shows a message and focuses the first bad box, or emits
 * registerRequested. The dialog closes through unload or Command5_Click, and m_closing lets only
 * the first of these act.
 */
#include "launcher/gui/RancherDialog.h"

#include "common/ValueText.h"
#include "platform/Platform.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace zuno
{

namespace
{
// Window and control geometry in twips; controls are placed relative to the frame.
constexpr int ClientWidth = 6165;
constexpr int ClientHeight = 2310;
// The frame's rectangle within the dialog. Every other control is a child of the frame, so its
// numbers count from the frame's corner.
const QRect FrameRect(72, 72, 6012, 2184);
} // namespace

QString RancherDialog::unstorableMessage()
{
    // The two halves of the message are joined with a carriage return.
    return QStringLiteral("タイトル名，起動ファイル，ｱﾌﾟﾘｹｰｼｮﾝﾊﾟｽには") + QChar(13) +
           QStringLiteral("ダブルクォーテーション(\")と改行は使えません");
}

RancherDialog::RancherDialog(Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_twipsX(platform.twipsPerPixelX()), m_twipsY(platform.twipsPerPixelY())
{
    setWindowTitle(caption());
    setModal(true);
    // At 15 twips per pixel, for example, 6165 x 2310 twips becomes a fixed 411 x 154 pixels.
    setFixedSize(twipsToPixelsX(ClientWidth), twipsToPixelsY(ClientHeight));

    Frame2 = new QGroupBox(QStringLiteral("　　タイトル名　,　分類　入力　　"), this);
    Frame2->setGeometry(twipsToPixelsX(FrameRect.x()), twipsToPixelsY(FrameRect.y()), twipsToPixelsX(FrameRect.width()),
                        twipsToPixelsY(FrameRect.height()));

    Label2 = makeLabel(QStringLiteral("タイトル名"), QRect(156, 396, 1152, 252));
    TitleText = makeBox(QStringLiteral("タイトル名"), QRect(1368, 324, 4455, 345));
    Label3 = makeLabel(QStringLiteral("起動ファイル"), QRect(156, 804, 1092, 252));
    SpeaceText = makeBox(QStringLiteral("起動ファイル"), QRect(1356, 720, 4455, 345));
    Label1 = makeLabel(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝﾊﾟｽ"), QRect(156, 1180, 1128, 264));
    AppliText = makeBox(QString(), QRect(1356, 1100, 4455, 345));

    Command4 = new QPushButton(registerCaption(), Frame2);
    placeInFrame(Command4, QRect(1332, 1584, 1245, 345));
    Command5 = new QPushButton(QStringLiteral("キャンセル"), Frame2);
    placeInFrame(Command5, QRect(4572, 1548, 1245, 345));
    for (QPushButton *button : {Command4, Command5}) {
        // Enter in a box does not press a button; only a click or the space bar on a button does.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
    }
    connect(Command4, &QPushButton::clicked, this, &RancherDialog::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &RancherDialog::Command5_Click);

    // Tab order: title, folder, the two buttons, startup file.
    setTabOrder(TitleText, AppliText);
    setTabOrder(AppliText, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, SpeaceText);
    // The focus starts in the title box, whose text the event filter then selects.
    TitleText->setFocus(Qt::OtherFocusReason);

    // Load: centred by the screen's size; the caller moves it afterwards.
    const QSize screen = platform.screenSizePixels();
    // On a 1024 x 768 screen at 15 twips per pixel: 7680 − 3126 = 4554 twips gives 304 pixels from
    // the left, and 5760 − 1350 = 4410 twips gives 294 pixels from the top.
    moveTwips(screen.width() * m_twipsX / 2.0 - 3126, screen.height() * m_twipsY / 2.0 - 1350);
}

int RancherDialog::twipsToPixelsX(double twips) const
{
    // std::lround rounds halves away from zero, so 22.5 pixels becomes 23.
    return int(std::lround(twips / m_twipsX));
}

int RancherDialog::twipsToPixelsY(double twips) const
{
    return int(std::lround(twips / m_twipsY));
}

void RancherDialog::moveTwips(double left, double top)
{
    move(twipsToPixelsX(left), twipsToPixelsY(top));
}

void RancherDialog::placeInFrame(QWidget *widget, const QRect &twips)
{
    widget->setGeometry(twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y()), twipsToPixelsX(twips.width()),
                        twipsToPixelsY(twips.height()));
}

QLabel *RancherDialog::makeLabel(const QString &text, const QRect &twips)
{
    auto *label = new QLabel(text, Frame2);
    placeInFrame(label, twips);
    return label;
}

QLineEdit *RancherDialog::makeBox(const QString &text, const QRect &twips)
{
    auto *box = new QLineEdit(text, Frame2);
    placeInFrame(box, twips);
    // Only the boxes are watched; the labels and buttons get no filter.
    box->installEventFilter(this);
    return box;
}

bool RancherDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Selected once the box has taken the focus and placed its caret (a click places it after
        // the focus arrives), so the whole text is selected whichever way the focus came.
        if (watched == TitleText)
            QTimer::singleShot(0, this, &RancherDialog::TitleText_GotFocus);
        else if (watched == SpeaceText)
            QTimer::singleShot(0, this, &RancherDialog::SpeaceText_GotFocus);
        else if (watched == AppliText)
            QTimer::singleShot(0, this, &RancherDialog::AppliText_GotFocus);
    }
    // The filter only schedules work and leaves the event's fate to the base class.
    return QDialog::eventFilter(watched, event);
}

void RancherDialog::TitleText_GotFocus()
{
    TitleText->selectAll();
}

void RancherDialog::SpeaceText_GotFocus()
{
    SpeaceText->selectAll();
}

void RancherDialog::AppliText_GotFocus()
{
    AppliText->selectAll();
}

QLineEdit *RancherDialog::unstorableBox() const
{
    // Checked in the order title, startup file, folder, so the first failing box is returned and
    // later ones are not examined.
    for (QLineEdit *box : {TitleText, SpeaceText, AppliText}) {
        if (!isStorableValue(box->text()))
            return box;
    }
    return nullptr;
}

void RancherDialog::Command4_Click()
{
    if (QLineEdit *box = unstorableBox()) {
        // Nothing is emitted on failure; the dialog stays open with the focus in the bad box.
        m_platform.messageBox(unstorableMessage(), MsgStyle::Exclamation);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    emit registerRequested();
}

void RancherDialog::unload()
{
    if (m_closing)
        return;
    // Set before closing, so a repeated unload or a later cancel does nothing.
    m_closing = true;
    Command4->setText(registerCaption());
    QDialog::accept();
}

void RancherDialog::Command5_Click()
{
    if (m_closing)
        return;
    m_closing = true;
    Command4->setText(registerCaption());
    // This is the base class's reject, not the override, which would call back into this method.
    // cancelled is emitted only after the dialog has closed.
    QDialog::reject();
    emit cancelled();
}

void RancherDialog::reject()
{
    // Escape and the close button cancel the same way as the button does.
    Command5_Click();
}

} // namespace zuno
