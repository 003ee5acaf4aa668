// RancherForm's registration dialog and entry menu: the panel decides, the window opens the
// dialog, hands its boxes to the registration step and wires the menu's commands.
#include "launcher/gui/RancherForm.h"

#include "launcher/gui/RancherDialog.h"

#include <QLineEdit>
#include <QMenu>

namespace zuno
{

// The dialog lives on this stack frame, so m_rancherDialog points at it only while execDialog
// runs. During that time, RancherRecord_Click and apply() can reach the dialog's boxes or unload
// it.
void RancherForm::openRancherDialog(const RegistrationRequest &request)
{
    RancherDialog dialog(m_platform, this);
    m_rancherDialog = &dialog;
    connect(&dialog, &RancherDialog::registerRequested, this, [this] { RancherRecord_Click(); });
    connect(&dialog, &RancherDialog::cancelled, this, [this] { rancherDialogCancelled(); });
    dialog.TitleText->setText(request.title);
    dialog.SpeaceText->setText(request.startFile);
    dialog.AppliText->setText(request.folder);
    dialog.moveTwips(request.positionTwips.x(), request.positionTwips.y());
    m_platform.execDialog(dialog);
    // This is cleared once execDialog returns, because the dialog is destroyed at the end of this
    // function. A later RancherRecord_Click then finds no dialog.
    m_rancherDialog = nullptr;
}

void RancherForm::rancherDialogCancelled()
{
    // The panel decides what a cancel undoes. Whatever redraw, close or timer change it reports
    // goes through apply() like any other step.
    apply(m_panel.registrationCancelled());
}

void RancherForm::RancherRecord_Click()
{
    // This stays empty when no dialog is shown. The panel step then gets no texts and works from
    // its own state alone.
    std::optional<EntryTexts> texts;
    if (m_rancherDialog)
        texts = EntryTexts{m_rancherDialog->TitleText->text(), m_rancherDialog->SpeaceText->text(),
                           m_rancherDialog->AppliText->text()};
    apply(m_panel.record(texts));
}

// --- The entry menu -------------------------------------------------------------------------------------------

void RancherForm::setUpMainMenu()
{
    // Each action gets an object name as well as its caption, so it can be told apart without
    // relying on the displayed text.
    auto add = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(add(mnuMain, "mnuExchangeNames", QStringLiteral("ﾀｲﾄﾙ名,　ｱﾌﾟﾘｹｰｼｮﾝﾊﾟｽ")), &QAction::triggered, this,
            [this] { mnuExchangeNames_Click(); });
    mnuMain->addSeparator()->setObjectName(QStringLiteral("blank5"));
    connect(add(mnuMain, "mnuAddBlank", QStringLiteral("ブランク挿入")), &QAction::triggered, this,
            [this] { mnuAddBlank_Click(); });
    // The delete commands sit in a submenu of mnuMain. Its menu action carries the same object
    // name as the submenu.
    QMenu *mnuIconDelete = mnuMain->addMenu(QStringLiteral("アイコンの削除"));
    mnuIconDelete->setObjectName(QStringLiteral("mnuIconDelete"));
    mnuIconDelete->menuAction()->setObjectName(QStringLiteral("mnuIconDelete"));
    connect(add(mnuIconDelete, "mnuDelBlanck", QStringLiteral("ブランク挿入")), &QAction::triggered, this,
            [this] { mnuDelBlanck_Click(); });
    connect(add(mnuIconDelete, "mnuDelNotBlanck", QStringLiteral("アイコンを詰める")), &QAction::triggered, this,
            [this] { mnuDelNotBlanck_Click(); });
}

void RancherForm::mnuExchangeNames_Click()
{
    // Each menu command only hands its step to the panel. Redraws, resizing and the idle timer
    // follow from what apply() receives.
    apply(m_panel.exchangeNames());
}

void RancherForm::mnuAddBlank_Click()
{
    apply(m_panel.addBlank());
}

void RancherForm::mnuDelBlanck_Click()
{
    apply(m_panel.deleteBlank());
}

void RancherForm::mnuDelNotBlanck_Click()
{
    apply(m_panel.deleteClosingUp());
}

void RancherForm::mnuEnd_Click()
{
    // A failed save leaves the launcher running (its message has been shown).
    if (SaveLauncherFiles())
        close();
}

} // namespace zuno
