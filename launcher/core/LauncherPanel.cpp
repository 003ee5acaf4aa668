// LauncherPanel: geometry, icons, the idle timer and launch lock, start-up, and the mouse steps that
// press, drag and click (the steps that change the entry list: LauncherPanelEntries.cpp).
#include "launcher/core/LauncherPanel.h"

#include "common/ValueText.h"
#include "launcher/core/EntryStarter.h"
#include "launcher/core/LauncherFiles.h"
#include "launcher/core/PanelHitTest.h"

#include <algorithm>

namespace zuno
{

namespace
{

// Cells are square, CellSize pixels each way, and the grid sits inside a 2-pixel border; that is
// why positions add 2 and sizes add 4.
constexpr int CellSize = PanelHitTest::CellSize;
// A start locks further starts for this long.
constexpr int LaunchLockMs = 2000;

} // namespace

// The twips scale is read before sizing because fitWindowToGrid converts pixels to twips with it;
// the window then matches the model's default grid.
LauncherPanel::LauncherPanel(Platform &platform, QString programFolder)
    : m_platform(platform), m_programFolder(std::move(programFolder))
{
    // The design size: the default grid of 10 x 2 cells.
    m_twipsPerPixelX = m_platform.twipsPerPixelX();
    m_twipsPerPixelY = m_platform.twipsPerPixelY();
    setCellCount();
    fitWindowToGrid();
}

// --- Geometry ----------------------------------------------------------------------------------------

QPoint LauncherPanel::facePosition(int cell) const
{
    // The column count is kept at least 1 so the division and remainder cannot fault. Cells count
    // row by row from 0: with 10 columns, cell 13 lies in row 1, column 3, at (3*CellSize+2,
    // CellSize+2).
    const int columns = std::max<int>(m_model.Columns, 1);
    return QPoint(cell % columns * CellSize + 2, cell / columns * CellSize + 2);
}

QPoint LauncherPanel::iconPosition(int cell) const
{
    return facePosition(cell) + QPoint(4, 4);
}

QSize LauncherPanel::panelSize() const
{
    return QSize(m_model.Columns * CellSize + 4, m_model.Rows * CellSize + 4);
}

int LauncherPanel::entryAt(int x, int y) const
{
    const int cell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    // A cell number of zero or below is not an entry cell, so it gives 0, meaning no entry.
    return cell <= 0 ? 0 : entryShownIn(cell);
}

QString LauncherPanel::pageTitle() const
{
    return QStringLiteral("( ") + QString::number(m_model.FirstShown) + QStringLiteral(" )  ZunoRancher");
}

void LauncherPanel::setCellCount()
{
    // CellCount and LastCell are copies of the grid kept in the state. Each grid change in this
    // file calls this, so the page and hover loops see the new size.
    m_state.CellCount = m_model.Columns * m_model.Rows;
    m_state.LastCell = m_state.CellCount - 1;
}

void LauncherPanel::setWindowSizeTwips(double width, double height)
{
    m_windowWidthTwips = width;
    m_windowHeightTwips = height;
}

void LauncherPanel::fitWindowToGrid()
{
    const QSize panel = panelSize();
    // The frame's pixels are added to the panel and the sum is converted to twips. For example, a
    // 10 x 2 grid gives a panel of 10*CellSize+4 by 2*CellSize+4 pixels before the frame is added.
    setWindowSizeTwips((panel.width() + FrameWidth) * m_twipsPerPixelX,
                       (panel.height() + FrameHeight) * m_twipsPerPixelY);
}

// --- Icons -------------------------------------------------------------------------------------------

void LauncherPanel::loadIcons()
{
    // Slot 0 is unused, so an entry number indexes the table directly. Every slot is emptied, so
    // each icon is fetched again on its first use.
    m_iconHandles.assign(static_cast<size_t>(m_model.entryCount() + 1), std::nullopt);
    // Files may have changed since they were last read.
    m_iconsByFile.clear();
}

QIcon LauncherPanel::IconHandle(int entry) const
{
    // Numbers outside the table or past the entry list give an empty icon instead of reading
    // beyond either one.
    if (entry < 1 || entry >= static_cast<int>(m_iconHandles.size()) || entry > m_model.entryCount())
        return QIcon();
    std::optional<QIcon> &handle = m_iconHandles[static_cast<size_t>(entry)];
    if (!handle) {
        const RancherEntry &e = m_model.entry(entry);
        // An entry with neither a folder nor a file name gets an empty icon without asking the
        // platform.
        if (e.AppliFolder.isEmpty() && e.StartFile.isEmpty()) {
            handle = QIcon();
        } else {
            // Many entries may start one program: its file is read and its picture decoded once.
            const QString path = e.startPath();
            auto known = m_iconsByFile.constFind(path);
            if (known == m_iconsByFile.constEnd())
                known = m_iconsByFile.insert(path, m_platform.fileIcon(path));
            handle = *known;
        }
    }
    return *handle;
}

void LauncherPanel::fitIconTable()
{
    // Unlike loadIcons, this keeps the icons already fetched. It only adds empty slots or drops
    // trailing ones when the list changes size.
    m_iconHandles.resize(static_cast<size_t>(m_model.entryCount() + 1), std::nullopt);
}

// --- Idle timer and launch lock ----------------------------------------------------------------------

void LauncherPanel::setTimerEnabled(bool enabled)
{
    m_timer.enabled = enabled;
    ++m_timer.changes;
}

void LauncherPanel::setTimerInterval(int milliseconds)
{
    m_timer.interval = std::max(milliseconds, 0);
    ++m_timer.changes;
}

void LauncherPanel::restartIdleTimer()
{
    // The timer is disabled, given its interval and enabled again, so the idle period counts from
    // now.
    setTimerEnabled(false);
    setTimerInterval(m_model.ShrinkDelay);
    setTimerEnabled(true);
}

void LauncherPanel::lockLaunches()
{
    // While the lock is set, the next tick clears it instead of shrinking, and windowTouched
    // leaves the 2-second timer running.
    m_state.LaunchLock = true;
    setTimerEnabled(false);
    setTimerInterval(LaunchLockMs);
    setTimerEnabled(true);
}

PanelUpdate LauncherPanel::idleTick()
{
    PanelUpdate update;
    // The first tick after a start only ends the lock and returns the timer to the ShrinkDelay
    // interval.
    if (m_state.LaunchLock) {
        m_state.LaunchLock = false;
        restartIdleTimer();
        return update;
    }
    if (m_model.ShrinkDelay == 0)
        return update;
    // The grid is saved and LayoutHold is set so that resizes while shrunk do not recompute
    // Columns and Rows from the small window; restoreFromShrink puts the grid back.
    m_state.SavedColumns = m_model.Columns;
    m_state.SavedRows = m_model.Rows;
    m_state.LayoutHold = true;
    setTimerEnabled(false);
    setTimerInterval(0);
    setTimerEnabled(true);
    update.shrink = m_model.settings.ShrinkToTaskbar ? PanelShrink::ToTaskbar : PanelShrink::ToPicture;
    if (update.shrink == PanelShrink::ToPicture)
        setWindowSizeTwips(ShrunkWidth * m_twipsPerPixelX, ShrunkHeight * m_twipsPerPixelY);
    return update;
}

PanelUpdate LauncherPanel::restoreFromShrink()
{
    // This uses the grid saved by idleTick. Without a shrink before it, it restores whatever
    // SavedColumns and SavedRows last held.
    m_model.Columns = m_state.SavedColumns;
    m_model.Rows = m_state.SavedRows;
    setCellCount();
    fitWindowToGrid();
    m_state.LayoutHold = false;
    setTimerEnabled(true);
    setTimerInterval(m_model.ShrinkDelay);
    PanelUpdate update;
    update.fitPanel = true;
    update.repaint = true;
    return update;
}

void LauncherPanel::windowTouched()
{
    // A touch during the launch lock does not cut the lock short.
    if (!m_state.LaunchLock)
        restartIdleTimer();
}

PanelUpdate LauncherPanel::windowResized(QSize windowPixels)
{
    PanelUpdate update;
    windowTouched();
    // While shrunk, the window's size says nothing about the grid, so the resize is ignored.
    if (m_state.LayoutHold)
        return update;
    m_state.SavedColumns = m_model.Columns;
    m_state.SavedRows = m_model.Rows;
    m_windowWidthTwips = windowPixels.width() * m_twipsPerPixelX;
    m_windowHeightTwips = windowPixels.height() * m_twipsPerPixelY;

    // The window's pixels, less the 4-pixel border, are rounded and divided by CellSize with
    // truncation. A leftover smaller than a cell is dropped, so the window snaps down to whole
    // cells.
    const double panelWidth = m_windowWidthTwips / m_twipsPerPixelX;
    const double panelHeight = m_windowHeightTwips / m_twipsPerPixelY;
    const int columns = static_cast<int>(roundHalfEven(panelWidth - 4)) / CellSize;
    const int rows = static_cast<int>(roundHalfEven(panelHeight - 4)) / CellSize;
    update.fitPanel = true;
    if (!LauncherFiles::gridFits(columns, rows)) {
        // Too small for one cell (or beyond any window): the grid stays and the window snaps to it.
        m_model.Columns = m_state.SavedColumns;
        m_model.Rows = m_state.SavedRows;
        setCellCount();
        fitWindowToGrid();
        return update;
    }
    m_model.Columns = static_cast<int16_t>(columns);
    m_model.Rows = static_cast<int16_t>(rows);
    setCellCount();
    fitWindowToGrid();
    // A repaint is asked for only when either dimension became smaller than it was before the
    // resize.
    update.repaint = m_model.Columns < m_state.SavedColumns || m_model.Rows < m_state.SavedRows;
    return update;
}

void LauncherPanel::restoreGrid(int16_t columns, int16_t rows)
{
    m_model.Columns = columns;
    m_model.Rows = rows;
    setCellCount();
    fitWindowToGrid();
}

// --- Start-up ----------------------------------------------------------------------------------------

void LauncherPanel::resetForStartUp()
{
    const QSize screen = m_platform.screenSizePixels();
    // The screen centre in twips, rounded half to even, is taken before the model is reset.
    m_screenCenterX = static_cast<int32_t>(roundHalfEven(screen.width() * m_platform.twipsPerPixelX() / 2));
    m_screenCenterY = static_cast<int32_t>(roundHalfEven(screen.height() * m_platform.twipsPerPixelY() / 2));
    m_model.resetToDefaults();
    // Nothing of a press, drag, carry, double click or registration from before survives a reload.
    m_state = PanelState{};
    setCellCount();
    m_twipsPerPixelX = m_platform.twipsPerPixelX();
    m_twipsPerPixelY = m_platform.twipsPerPixelY();
}

PanelUpdate LauncherPanel::fitAfterLoad()
{
    // This must follow a load: the icon table is sized to the loaded entry count and the window to
    // the loaded grid.
    loadIcons();
    fitWindowToGrid();
    setCellCount();
    PanelUpdate update;
    update.fitPanel = true;
    return update;
}

// --- Mouse -------------------------------------------------------------------------------------------

PanelUpdate LauncherPanel::mouseDown(int button, int x, int y)
{
    PanelUpdate update;
    m_state.MouseX = static_cast<int16_t>(x);
    m_state.MouseY = static_cast<int16_t>(y);
    m_state.HitCell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    // Positive hits are grid cells. Only a cell that shows an entry is pressed, and a right press
    // there asks for the entry menu.
    if (m_state.HitCell > 0) {
        if (showsEntry(m_state.HitCell)) {
            m_state.PressedCell = m_state.HitCell;
            m_state.PressedEntry = entryShownIn(m_state.HitCell);
            update.pressCell = m_state.PressedCell;
            update.pressEntry = m_state.PressedEntry;
            if (button == RightButton)
                update.menu = PanelMenu::Entry;
        }
        return update;
    }
    if (m_state.HitCell != 0)
        return update;
    // The page button: its upper part turns the page, its lower part opens the main menu.
    if (y <= PanelHitTest::PageButtonSplit) {
        m_platform.beep();
        // pagedFirstShown finds the new first entry from x, from whether the left button was used,
        // and from the cell count. Each page turn beeps.
        m_model.FirstShown = static_cast<int16_t>(
            PanelHitTest::pagedFirstShown(m_model.FirstShown, x, button == LeftButton, m_state.CellCount));
        m_state.HitCell = m_model.FirstShown - 1;
        update.repaint = true;
    } else {
        m_state.HitCell = m_model.FirstShown - 1;
        update.menu = PanelMenu::Main;
    }
    return update;
}

PanelUpdate LauncherPanel::mouseMove(int button, int x, int y)
{
    PanelUpdate update;
    windowTouched();
    // Any move lifts a pressed cell, and the update tells the window which picture to restore.
    if (m_state.PressedCell != 0) {
        update.restoreCell = m_state.PressedCell;
        update.restoreEntry = m_state.PressedEntry;
        m_state.PressedCell = 0;
    }
    // A left drag with no carry in progress starts a drag once the mouse has moved the drag
    // distance from a press on an entry cell. A source past the last entry is not dragged. The
    // timer stops so that no shrink interrupts the drag.
    if ((button & LeftButton) && m_state.MousePointer == 0) {
        const QPoint press(m_state.MouseX, m_state.MouseY);
        const int pressCell = PanelHitTest::cellAt(press.x(), press.y(), m_model.Columns, m_model.Rows);
        if (PanelHitTest::isDragDistance(press, QPoint(x, y)) && pressCell > 0) {
            m_state.DragSource = entryShownIn(pressCell);
            if (m_state.DragSource <= m_model.entryCount()) {
                setTimerEnabled(false);
                update.beginDrag = true;
            }
        }
        return update;
    }
    if (button != 0)
        return update;
    // The hover title: the first entry whose icon lies under the mouse.
    for (int cell = 1; cell <= m_state.LastCell && showsEntry(cell); ++cell) {
        if (PanelHitTest::strictlyInside(QPoint(x, y), iconPosition(cell), PanelHitTest::IconSize)) {
            update.hoverText = m_model.entry(entryShownIn(cell)).Title;
            // A blank has no title to show.
            update.hover = update.hoverText.isEmpty() ? HoverTitle::Hide : HoverTitle::Show;
            update.hoverAt = QPoint(x + 8, y + 8);
            return update;
        }
        update.hover = HoverTitle::Hide;
    }
    return update;
}

PanelUpdate LauncherPanel::releasePressedCell()
{
    PanelUpdate update;
    windowTouched();
    // The pressed picture is put back only for an entry that is still in the list.
    if (m_state.PressedCell != 0 && m_state.PressedEntry <= m_model.entryCount()) {
        update.restoreCell = m_state.PressedCell;
        update.restoreEntry = m_state.PressedEntry;
        update.restoreLetsEventsRun = true;
        m_state.PressedCell = 0;
    }
    return update;
}

PanelUpdate LauncherPanel::mouseUp(int button, int x, int y)
{
    PanelUpdate update;
    m_state.HitCell = PanelHitTest::cellAt(x, y, m_model.Columns, m_model.Rows);
    // A release over an entry cell during a carry ends the move. Otherwise a left release starts
    // the entry when single click is on or a double click armed it.
    if (m_state.HitCell > 0 && m_state.MousePointer == CarryPointer)
        update = finishCarriedMove();
    else if ((m_model.SingleClickLaunch || m_state.DoubleClickArmed) && button == LeftButton)
        update = startEntryAt(x, y);
    // The flag is cleared on every release, so an armed double click starts at most one entry.
    m_state.DoubleClickArmed = false;
    return update;
}

PanelUpdate LauncherPanel::startEntryAt(int x, int y)
{
    // The first cell showing an entry whose face contains the point is started. A start that
    // succeeds locks further starts for LaunchLockMs.
    for (int cell = 1; cell <= m_state.LastCell && showsEntry(cell); ++cell) {
        if (!PanelHitTest::strictlyInside(QPoint(x, y), facePosition(cell), PanelHitTest::CellSize))
            continue;
        EntryStarter starter(m_platform, m_programFolder);
        const StartOutcome outcome =
            starter.startEntry(m_model.entry(entryShownIn(cell)), m_state.LaunchLock, m_model.settings);
        if (outcome == StartOutcome::Started)
            lockLaunches();
        break;
    }
    return PanelUpdate();
}

void LauncherPanel::doubleClick()
{
    // The release that follows starts like a single click. The setting itself stays as it is, so
    // that nothing (the options window, a save) ever reads the temporary mode.
    if (!m_model.SingleClickLaunch)
        m_state.DoubleClickArmed = true;
}

} // namespace zuno
