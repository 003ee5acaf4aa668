// RancherForm's registration: a program dropped on the panel opens the registration dialog, the
// registration step stores the dialog's entry, renames an entry or performs a move, and the entry
// menu inserts blanks and deletes entries. The exit command saves both files.
#include "launcher/gui/RancherForm.h"

#include "launcher/core/EntryEditing.h"
#include "launcher/core/EntryMover.h"
#include "launcher/gui/RancherDialog.h"
#include "launcher/core/SplitPath.h"

#include <QLineEdit>
#include <QMenu>

namespace zuno
{

namespace
{
const QChar CR(13);
} // namespace

// --- Programs dropped from other programs -----------------------------------------------------------------

void RancherForm::registerDroppedProgram(const QString &path, int cell)
{
    HitCell = m_model.FirstShown + cell - 1;
    if (m_model.hasEntry(HitCell) && !m_model.entry(HitCell).Title.isEmpty()) {
        const MsgAnswer answer =
            m_platform.messageBox(QStringLiteral("ドロップした所にはアイコンが既に登録されています。") + CR +
                                      QStringLiteral("うわがきしてもよろしいですか？"),
                                  MsgStyle::YesNo | MsgStyle::Question);
        if (answer == MsgAnswer::No) {
            setTimer1Interval(m_model.ShrinkDelay);
            setTimer1Enabled(true);
            return;
        }
    }
    LayoutHold = true;
    MoveMode = false;
    QString name;
    SplitPath(path, DropFolder, name, m_platform);
    openRancherDialog(QStringLiteral("タイトル名"), name, DropFolder, 1375);
}

// --- The registration dialog and step ----------------------------------------------------------------------

void RancherForm::openRancherDialog(const QString &title, const QString &startFile, const QString &folder, int above)
{
    RancherDialog dialog(m_platform, this);
    m_rancherDialog = &dialog;
    connect(&dialog, &RancherDialog::registerRequested, this, [this] { RancherRecord_Click(); });
    connect(&dialog, &RancherDialog::cancelled, this, [this] { rancherDialogCancelled(); });
    dialog.TitleText->setText(title);
    dialog.SpeaceText->setText(startFile);
    dialog.AppliText->setText(folder);
    dialog.moveTwips(ScreenCenterX - 3006, ScreenCenterY - above);
    if (showDialogModally)
        showDialogModally(dialog);
    else
        dialog.exec();
    m_rancherDialog = nullptr;
}

void RancherForm::rancherDialogCancelled()
{
    RenameMode = false;
    Form_Paint();
    LayoutHold = false;
    setTimer1Enabled(true);
    setTimer1Interval(m_model.ShrinkDelay);
}

void RancherForm::RancherRecord_Click()
{
    bool stored = true;
    if (RenameMode) {
        RenameMode = false;
        const int e = m_model.FirstShown + HitCell - 1;
        if (m_rancherDialog) {
            EntryEditing(m_model).rename(e, m_rancherDialog->TitleText->text(), m_rancherDialog->SpeaceText->text(),
                                         m_rancherDialog->AppliText->text());
        }
    } else if (MoveMode) {
        stored = EntryMover(m_model).move(DragSource, HitCell, InsertMode ? MoveKind::Insert : MoveKind::Exchange);
    } else if (m_rancherDialog) {
        // A new entry takes its folder from the drop, not from the folder box.
        EntryEditing(m_model).registerAt(HitCell, m_rancherDialog->TitleText->text(),
                                         m_rancherDialog->SpeaceText->text(), DropFolder);
    }
    if (!stored) {
        LayoutHold = false;
        restartIdleTimer();
        MoveMode = false;
        return;
    }
    if (m_rancherDialog)
        m_rancherDialog->unload();
    FitPanel();
    loadIcons();
    Form_Paint();
    LayoutHold = false;
    restartIdleTimer();
    MoveMode = false;
}

// --- The entry menu -------------------------------------------------------------------------------------------

void RancherForm::setUpMainMenu()
{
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
    const int e = m_model.FirstShown + HitCell - 1;
    if (!m_model.hasEntry(e) || m_model.entry(e).Title.isEmpty())
        return;
    RenameMode = true;
    LayoutHold = true;
    const RancherEntry entry = m_model.entry(e);
    openRancherDialog(entry.Title, entry.StartFile, entry.AppliFolder, 1092);
}

void RancherForm::fitIconTable()
{
    m_iconHandles.resize(static_cast<size_t>(m_model.entryCount() + 1), std::nullopt);
}

void RancherForm::mnuAddBlank_Click()
{
    const int e = entryAt(MouseX, MouseY);
    fitIconTable();
    if (!EntryEditing(m_model).insertBlank(e))
        return;
    // The icons move with their entries; the blank has none.
    m_iconHandles.insert(m_iconHandles.begin() + e, QIcon());
    Form_Paint();
}

void RancherForm::mnuDelBlanck_Click()
{
    const int e = m_model.FirstShown + HitCell - 1;
    if (m_model.hasEntry(e) && !m_model.entry(e).Title.isEmpty())
        DeleteEntry(false);
}

void RancherForm::mnuDelNotBlanck_Click()
{
    DeleteEntry(true);
}

void RancherForm::DeleteEntry(bool closeUp)
{
    if (m_platform.messageBox(QStringLiteral("本当に削除してもよろしいのですね?!"),
                              MsgStyle::OkCancel | MsgStyle::Critical) == MsgAnswer::Cancel)
        return;
    const int e = entryAt(MouseX, MouseY);
    fitIconTable();
    EntryEditing editing(m_model);
    if (closeUp) {
        if (!editing.deleteClosingUp(e))
            return;
        m_iconHandles.erase(m_iconHandles.begin() + e);
    } else {
        if (!editing.deleteLeavingBlank(e))
            return;
        m_iconHandles[static_cast<size_t>(e)] = QIcon();
    }
    Form_Paint();
}

void RancherForm::mnuEnd_Click()
{
    // A failed save leaves the launcher running (its message has been shown).
    if (SaveLauncherFiles())
        close();
}

} // namespace zuno
