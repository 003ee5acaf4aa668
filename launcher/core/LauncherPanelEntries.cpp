// LauncherPanel's steps that change the entry list: entries moved by the mouse (exchanged, inserted
// or carried to another page), programs and documents dropped from other programs, the registration
// dialog's step and the entry menu.
#include "launcher/core/LauncherPanel.h"

#include "launcher/core/EntryEditing.h"
#include "launcher/core/EntryMover.h"
#include "launcher/core/EntryStarter.h"
#include "launcher/core/PanelHitTest.h"
#include "launcher/core/ProgramFile.h"
#include "launcher/core/SplitPath.h"

namespace zuno
{

namespace
{

// Separator placed between the parts of the composed message texts below, so each part stands on
// its own line in the message box.
const QChar CR(13);

QString alreadyRegisteredText()
{
    return QStringLiteral("ドロップした所にはアイコンが既に登録されています。");
}

// Builds the already-registered text, the caller's question and a closing line, in that order. Yes
// keeps the move an exchange; No makes the callers set InsertMode.
QString exchangeOrInsertText(const QString &question)
{
    return alreadyRegisteredText() + CR + question + CR +
           QStringLiteral("[はい] で入れ替え　[いいえ] で挿入  になります");
}

} // namespace

// --- Moving entries ----------------------------------------------------------------------------------

bool LauncherPanel::targetTaken(int entry) const
{
    // An entry counts as taken only if it exists and has a non-empty title. A blank entry, or a
    // number past the end of the list, is free, so dropping on it asks no question.
    return m_model.hasEntry(entry) && !m_model.entry(entry).Title.isEmpty();
}

PanelUpdate LauncherPanel::entryDropped(bool fromPanel, int x, int y)
{
    // The idle timer is stopped for the whole drop. Each path that opens no question or dialog
    // restarts it before returning.
    setTimerEnabled(false);
    setTimerInterval(0);
    if (!fromPanel) {
        restartIdleTimer();
        return PanelUpdate();
    }
    m_state.MoveMode = true;
    m_state.InsertMode = false;
    // cellAt gives -1 off the grid, 0 for the page button and 1 or more for a cell; the three
    // branches below follow that split.
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    if (cell > 0) {
        // From here on HitCell holds an entry index, not a cell. For example, with FirstShown 5,
        // cell 3 gives entry 7.
        m_state.HitCell = entryShownIn(cell);
        if (targetTaken(m_state.HitCell)) {
            const MsgAnswer answer =
                m_platform.messageBox(exchangeOrInsertText(QStringLiteral("入れ替えてもよろしいですか？")),
                                      MsgStyle::YesNo | MsgStyle::Question);
            if (answer == MsgAnswer::No)
                m_state.InsertMode = true;
        }
        // MoveMode is set, so record moves DragSource onto HitCell, as an insert or an exchange
        // depending on the answer.
        return record(std::nullopt);
    }
    // MoveMode stays on and the timer stays stopped. The move is finished by finishCarriedMove
    // once the carry pointer is put down.
    if (cell == 0) {
        // Dropped on the page button: the entry is carried to another page.
        m_state.MousePointer = CarryPointer;
        PanelUpdate update;
        update.pointerChanged = true;
        return update;
    }
    // Dropped on the border outside the grid: nothing moves.
    m_state.MoveMode = false;
    restartIdleTimer();
    return PanelUpdate();
}

PanelUpdate LauncherPanel::finishCarriedMove()
{
    m_state.MousePointer = 0;
    // HitCell must hold a cell number on entry; this turns it into the entry shown there on the
    // current page.
    m_state.HitCell = entryShownIn(m_state.HitCell);
    if (targetTaken(m_state.HitCell)) {
        const MsgAnswer answer =
            m_platform.messageBox(exchangeOrInsertText(QStringLiteral("うわがきしてもよろしいですか？")),
                                  MsgStyle::YesNo | MsgStyle::Question);
        if (answer == MsgAnswer::No)
            m_state.InsertMode = true;
    }
    PanelUpdate update = record(std::nullopt);
    // The pointer went back to normal above, so the window must refresh it.
    update.pointerChanged = true;
    return update;
}

// --- Drops from other programs -----------------------------------------------------------------------

void LauncherPanel::dragEntered()
{
    // soundPlay plays only when sounds are on. The timer is disabled so the panel cannot shrink
    // while something is dragged over it.
    soundPlay(m_programFolder + QStringLiteral("/Drag.Wav"));
    setTimerEnabled(false);
}

void LauncherPanel::dragLeft()
{
    setTimerEnabled(true);
    setTimerInterval(m_model.ShrinkDelay);
}

PanelUpdate LauncherPanel::filesDropped(const QStringList &files, int x, int y)
{
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    // An empty file list, the page button or a point off the grid does nothing but restart the
    // timer.
    if (files.isEmpty() || cell <= 0) {
        // Nothing to do here; the idle timer stopped when the drag entered.
        restartIdleTimer();
        return PanelUpdate();
    }
    // Only the first file decides. A program is registered alone and the other files are ignored;
    // otherwise every file goes to openDocuments.
    if (isProgramFile(files.first()))
        return registerDroppedProgram(files.first(), cell);
    return openDocuments(files, x, y);
}

PanelUpdate LauncherPanel::openDocuments(const QStringList &files, int x, int y)
{
    // The scan stops at the first cell without an entry. The first entry that has a folder and
    // whose icon strictly contains the point gets all the files, so at most one entry opens them.
    for (int cell = 1; cell <= m_state.LastCell && showsEntry(cell); ++cell) {
        const RancherEntry &entry = m_model.entry(entryShownIn(cell));
        if (entry.AppliFolder.isEmpty() ||
            !PanelHitTest::strictlyInside(QPoint(x, y), iconPosition(cell), PanelHitTest::IconSize))
            continue;
        EntryStarter(m_platform, m_programFolder).openDocuments(entry, files);
        break;
    }
    // The timer comes back whether or not an icon was hit.
    setTimerInterval(m_model.ShrinkDelay);
    setTimerEnabled(true);
    return PanelUpdate();
}

PanelUpdate LauncherPanel::registerDroppedProgram(const QString &path, int cell)
{
    m_state.HitCell = entryShownIn(cell);
    if (targetTaken(m_state.HitCell)) {
        const MsgAnswer answer =
            m_platform.messageBox(alreadyRegisteredText() + CR + QStringLiteral("うわがきしてもよろしいですか？"),
                                  MsgStyle::YesNo | MsgStyle::Question);
        // On No nothing is registered and the timer resumes with the model's delay.
        if (answer == MsgAnswer::No) {
            setTimerInterval(m_model.ShrinkDelay);
            setTimerEnabled(true);
            return PanelUpdate();
        }
    }
    // LayoutHold keeps the grid still while the dialog is open. Clearing MoveMode makes record
    // register a new entry instead of moving one.
    m_state.LayoutHold = true;
    m_state.MoveMode = false;
    QString name;
    // DropFolder changes only for a path containing "/"; record later stores this folder, not the
    // dialog's folder box.
    SplitPath(path, m_state.DropFolder, name);
    PanelUpdate update;
    update.openDialog = registration(QStringLiteral("タイトル名"), name, m_state.DropFolder, 1375);
    return update;
}

// --- Registration and the entry menu -----------------------------------------------------------------

RegistrationRequest LauncherPanel::registration(const QString &title, const QString &startFile, const QString &folder,
                                                int above) const
{
    // The dialog's corner is 3006 twips left of the screen centre and `above` twips above it: 1375
    // for a new entry, 1092 for a rename.
    return {title, startFile, folder, QPoint(m_screenCenterX - 3006, m_screenCenterY - above)};
}

PanelUpdate LauncherPanel::record(const std::optional<EntryTexts> &dialog)
{
    // Only a failed move leaves stored false. Then the dialog stays open and nothing is refitted
    // or repainted.
    bool stored = true;
    if (m_state.RenameMode) {
        m_state.RenameMode = false;
        // Rename uses HitCell as a cell, as exchangeNames did. Without dialog texts RenameMode is
        // only cleared.
        if (dialog)
            EntryEditing(m_model).rename(entryShownIn(m_state.HitCell), dialog->title, dialog->startFile,
                                         dialog->folder);
    } else if (m_state.MoveMode) {
        stored = EntryMover(m_model).move(m_state.DragSource, m_state.HitCell,
                                          m_state.InsertMode ? MoveKind::Insert : MoveKind::Exchange);
    } else if (dialog) {
        // A new entry takes its folder from the drop, not from the folder box.
        EntryEditing(m_model).registerAt(m_state.HitCell, dialog->title, dialog->startFile, m_state.DropFolder);
    }
    PanelUpdate update;
    if (stored) {
        update.closeDialog = true;
        update.fitPanel = true;
        update.repaint = true;
        // Entries may have moved or changed, so the window size is recomputed and the icons are
        // reloaded.
        fitWindowToGrid();
        loadIcons();
    }
    // These resets run whether or not anything was stored.
    m_state.LayoutHold = false;
    restartIdleTimer();
    m_state.MoveMode = false;
    return update;
}

// A cancelled dialog leaves the model as it was; only the modes and the timer are restored.
PanelUpdate LauncherPanel::registrationCancelled()
{
    m_state.RenameMode = false;
    m_state.LayoutHold = false;
    setTimerEnabled(true);
    setTimerInterval(m_model.ShrinkDelay);
    PanelUpdate update;
    update.repaint = true;
    return update;
}

PanelUpdate LauncherPanel::exchangeNames()
{
    // HitCell is read as a cell number here. record reads it the same way when the dialog returns,
    // so it must not change in between.
    const int e = entryShownIn(m_state.HitCell);
    if (!targetTaken(e))
        return PanelUpdate();
    m_state.RenameMode = true;
    m_state.LayoutHold = true;
    const RancherEntry &entry = m_model.entry(e);
    PanelUpdate update;
    update.openDialog = registration(entry.Title, entry.StartFile, entry.AppliFolder, 1092);
    return update;
}

PanelUpdate LauncherPanel::addBlank()
{
    // entryAt gives 0 on the page button or off the grid; insertBlank's result decides whether
    // anything changed.
    const int e = entryAt(m_state.MouseX, m_state.MouseY);
    // fitIconTable is called before the icon table is indexed at e.
    fitIconTable();
    if (!EntryEditing(m_model).insertBlank(e))
        return PanelUpdate();
    // The icons move with their entries; the blank has none.
    m_iconHandles.insert(m_iconHandles.begin() + e, QIcon());
    PanelUpdate update;
    update.repaint = true;
    return update;
}

PanelUpdate LauncherPanel::deleteBlank()
{
    // Only an entry with a title can be deleted this way. It is left as a blank.
    if (targetTaken(entryShownIn(m_state.HitCell)))
        return deleteEntry(false);
    return PanelUpdate();
}

PanelUpdate LauncherPanel::deleteClosingUp()
{
    return deleteEntry(true);
}

PanelUpdate LauncherPanel::deleteEntry(bool closeUp)
{
    // Cancel leaves both the list and the icons as they were.
    if (m_platform.messageBox(QStringLiteral("本当に削除してもよろしいのですね?!"),
                              MsgStyle::OkCancel | MsgStyle::Critical) == MsgAnswer::Cancel)
        return PanelUpdate();
    const int e = entryAt(m_state.MouseX, m_state.MouseY);
    fitIconTable();
    EntryEditing editing(m_model);
    if (closeUp) {
        if (!editing.deleteClosingUp(e))
            return PanelUpdate();
        // Closing up moves later entries down one number, so their icons are moved with them.
        m_iconHandles.erase(m_iconHandles.begin() + e);
    } else {
        if (!editing.deleteLeavingBlank(e))
            return PanelUpdate();
        // The entry stays as a blank, so its icon slot is emptied rather than removed.
        m_iconHandles[static_cast<size_t>(e)] = QIcon();
    }
    PanelUpdate update;
    update.repaint = true;
    return update;
}

void LauncherPanel::soundPlay(const QString &path)
{
    // Every sound of the panel goes through here, so switching sounds off silences them all.
    if (m_model.settings.SoundOn)
        m_platform.playSound(path);
}

} // namespace zuno
