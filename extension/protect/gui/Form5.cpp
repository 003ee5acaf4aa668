/*
 * Runs the password dialog as a small state machine over AwaitingFirstEntry, FirstEntry and
 * SingleEntryMarker. The constructor seeds that state from the caller's EnteredPassword.
 * PswOk_Click drives every transition and writes the result back through the reference, and both
 * ways of giving up leave it empty.
 */
#include "extension/protect/gui/Form5.h"

#include "extension/protect/core/PasswordRule.h"
#include "platform/Platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuno
{

Form5::Form5(QString &enteredPassword, Platform &platform, QWidget *parent)
    : QDialog(parent), m_enteredPassword(enteredPassword), m_platform(platform)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(Caption);
    setModal(true);
    const double tx = platform.twipsPerPixelX();
    const double ty = platform.twipsPerPixelY();
    // Truncated rather than rounded: 4500 by 2700 twips at 15 twips per pixel gives a minimum of
    // 300 by 180 pixels, which the layout may grow.
    setMinimumSize(static_cast<int>(WidthTwips / tx), static_cast<int>(HeightTwips / ty));

    PassWordText = new QLineEdit(this);
    PassWordText->setObjectName(QStringLiteral("PassWordText"));
    PassWordText->setEchoMode(QLineEdit::Password);
    PassWordText->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    // This limits typing to PasswordRule's length; the character check happens only on OK.
    PassWordText->setMaxLength(PasswordRule::MaxLength);

    PswOk = new QPushButton(PswOkCaption, this);
    PswOk->setObjectName(QStringLiteral("PswOk"));
    PswOk->setDefault(true);
    connect(PswOk, &QPushButton::clicked, this, &Form5::PswOk_Click);

    Label1 = new QLabel(Label1Caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    NoteLabel = new QLabel(NoteCaption, this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    QFont small = NoteLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    NoteLabel->setFont(small);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PassWordText);
    layout->addWidget(PswOk);
    layout->addWidget(Label1);
    layout->addWidget(NoteLabel);

    // Form_Load
    AwaitingFirstEntry = true;
    SingleEntryMarker.clear();
    // A non-empty start value is the restore marker. It skips the first-entry step, and because it
    // is kept in SingleEntryMarker, the next OK accepts whatever was typed.
    if (!m_enteredPassword.isEmpty()) {
        AwaitingFirstEntry = false;
        FirstEntry = m_enteredPassword;
        SingleEntryMarker = m_enteredPassword;
    }
    PassWordText->clear();
}

void Form5::clearEntry()
{
    PassWordText->clear();
    PassWordText->setFocus();
}

void Form5::PswOk_Click()
{
    const QString text = PassWordText->text();
    // A refused entry changes no state, so the person retries the same step.
    if (!PasswordRule::isPrintableAscii(text)) {
        m_platform.messageBox(NotAscii, MsgStyle::Critical);
        clearEntry();
        return;
    }
    if (AwaitingFirstEntry) {
        FirstEntry = text;
        AwaitingFirstEntry = false;
        m_platform.messageBox(EnterAgain, MsgStyle::Ok);
        clearEntry();
        return;
    }
    // In protect mode the second entry must equal the first exactly; in restore mode the marker
    // alone passes, so one entry is enough.
    if (text == FirstEntry || !SingleEntryMarker.isEmpty()) {
        m_enteredPassword = PasswordRule::accepted(text);
        QDialog::accept();
        return;
    }
    // OK on the mismatch box starts over from the first entry; Cancel gives up with an empty
    // password.
    if (m_platform.messageBox(Mismatch, MsgStyle::OkCancel | MsgStyle::Critical) == MsgAnswer::Ok) {
        FirstEntry.clear();
        PassWordText->clear();
        AwaitingFirstEntry = true;
        PassWordText->setFocus();
        return;
    }
    m_enteredPassword.clear();
    m_platform.messageBox(Cancelled, MsgStyle::Ok);
    QDialog::reject();
}

void Form5::reject()
{
    // The marker must never reach the library as a password.
    m_enteredPassword.clear();
    QDialog::reject();
}

} // namespace zuno
