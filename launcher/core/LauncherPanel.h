#pragma once
// LauncherPanel: the launcher panel without its window. It owns the entry list (the model), the
// state of a press, a drag or a registration in progress, the panel's geometry, the idle timer's
// settings and the launch lock, and decides what each mouse step, drop, menu command or timer tick
// does. Programs, sounds and questions go through the Platform; what the window has to show (a cell
// drawn pressed, a menu, a drag, the registration dialog, a repaint, a new window size) comes back
// as a PanelUpdate, which RancherForm carries out.
//
// Cells are numbered from 0 (the page button) row by row; cell c (c >= 1) shows entry
// FirstShown + c - 1 (entryShownIn). Panel coordinates are pixels, window sizes twips.

#include "launcher/core/LauncherModel.h"
#include "platform/Platform.h"

#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace zuno
{

// The panel's interaction state, readable by the window and by tests.
struct PanelState {
    int16_t MouseX = 0; // where the last press was
    int16_t MouseY = 0;
    int HitCell = 0;     // the cell of the last press; after a drop, the entry index of the target
    int PressedCell = 0; // the cell drawn pressed (0 = none) and its entry
    int PressedEntry = 0;
    int DragSource = 0; // the entry being moved
    bool MoveMode = false;
    bool InsertMode = false;
    bool RenameMode = false;
    bool DoubleClickArmed = false;
    bool LayoutHold = false; // the grid does not follow window resizes (shrunk, dialog open, fitting)
    bool LaunchLock = false; // a start happened less than 2 seconds ago
    QString DropFolder;      // the folder of the last dropped program
    int16_t SavedColumns = 10;
    int16_t SavedRows = 2;
    int CellCount = 20;
    int LastCell = 19;
    int MousePointer = 0; // 0 normal, CarryPointer while an entry is carried across pages
};

// The idle timer as the panel wants it: the window's timer follows after every step that changed it.
struct IdleTimer {
    bool enabled = true;
    int interval = 20000; // milliseconds; 0 = silent
    int changes = 0;      // counts every setting, so the window restarts its timer exactly when asked
    bool running() const { return enabled && interval > 0; }
};

// The registration dialog as a step asks for it: its three boxes and where it opens (twips).
struct RegistrationRequest {
    QString title;
    QString startFile;
    QString folder;
    QPoint positionTwips;
};

// The texts of the registration dialog's boxes when the registration step runs.
struct EntryTexts {
    QString title;
    QString startFile;
    QString folder;
};

enum class PanelMenu { None, Entry, Main }; // Entry = mnuMain, Main = mnuIconMain
enum class PanelShrink { None, ToTaskbar, ToPicture };
enum class HoverTitle { Untouched, Show, Hide };

// What the window does after a step, in this order.
struct PanelUpdate {
    int restoreCell = 0; // draw this cell (with entry restoreEntry) unpressed again
    int restoreEntry = 0;
    bool restoreLetsEventsRun = false;
    int pressCell = 0; // draw this cell (with entry pressEntry) pressed, then let events run
    int pressEntry = 0;
    bool pointerChanged = false;
    bool beginDrag = false; // drag entry DragSource out of the panel
    HoverTitle hover = HoverTitle::Untouched;
    QString hoverText;
    QPoint hoverAt; // panel pixels
    bool closeDialog = false;
    bool fitPanel = false; // window size follows the grid
    bool repaint = false;
    PanelMenu menu = PanelMenu::None;
    std::optional<RegistrationRequest> openDialog;
    PanelShrink shrink = PanelShrink::None;
};

class LauncherPanel
{
  public:
    LauncherPanel(Platform &platform, QString programFolder);

    static constexpr int CarryPointer = 99;
    // Mouse buttons as the handlers receive them.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    // The shrunk window, in pixels; what the window frame adds to the panel.
    static constexpr int ShrunkWidth = 58;
    static constexpr int ShrunkHeight = 55;
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 30;

    LauncherModel &model() { return m_model; }
    const LauncherModel &model() const { return m_model; }
    const PanelState &state() const { return m_state; }
    const IdleTimer &idleTimer() const { return m_timer; }
    const QString &programFolder() const { return m_programFolder; }

    // --- Geometry -------------------------------------------------------------------------------
    int entryShownIn(int cell) const { return m_model.FirstShown + cell - 1; }
    // True when cell c (c >= 1) shows an entry of the list.
    bool showsEntry(int cell) const { return entryShownIn(cell) <= m_model.entryCount(); }
    QPoint facePosition(int cell) const;
    QPoint iconPosition(int cell) const;
    // The panel picture for the current grid, border included.
    QSize panelSize() const;
    // The entry of the cell under a panel point, or 0 on the page button or off the grid.
    int entryAt(int x, int y) const;
    QString pageTitle() const;
    void setCellCount();

    // Screen facts (read from the desktop at construction and at start-up) and the window's size in twips.
    double TwipsPerPixelX() const { return m_twipsPerPixelX; }
    double TwipsPerPixelY() const { return m_twipsPerPixelY; }
    int32_t ScreenCenterX() const { return m_screenCenterX; }
    int32_t ScreenCenterY() const { return m_screenCenterY; }
    double windowWidthTwips() const { return m_windowWidthTwips; }
    double windowHeightTwips() const { return m_windowHeightTwips; }
    void setWindowSizeTwips(double width, double height);
    // The window size that fits the grid, in twips.
    void fitWindowToGrid();

    // --- Icons ----------------------------------------------------------------------------------
    // The icon of an entry, looked up when first asked; null for a blank, a file without an icon or
    // no such entry.
    QIcon IconHandle(int entry) const;
    const std::vector<std::optional<QIcon>> &IconHandles() const { return m_iconHandles; }
    void loadIcons();

    // --- Idle timer and launch lock -------------------------------------------------------------
    void setTimerEnabled(bool enabled);
    void setTimerInterval(int milliseconds);
    void restartIdleTimer();
    // Locks starts for 2 seconds, as a start does; the next tick releases the lock.
    void lockLaunches();
    // The idle timer fired: releases the launch lock, or shrinks the window.
    PanelUpdate idleTick();
    // The shrunk window was clicked (or something was dragged over it): the grid comes back.
    PanelUpdate restoreFromShrink();
    // Mouse moved or released over the window outside the panel.
    void windowTouched();
    // The window was resized to `windowPixels` (frame included).
    PanelUpdate windowResized(QSize windowPixels);
    // A resize was not the user's choice (a maximise): the grid it replaced comes back (the window
    // follows when it gets its size back).
    void restoreGrid(int16_t columns, int16_t rows);

    // --- Start-up -------------------------------------------------------------------------------
    // Defaults before the files are read; the screen's facts.
    void resetForStartUp();
    // The grid fits the window, once the files have been read.
    PanelUpdate fitAfterLoad();

    // --- Mouse ----------------------------------------------------------------------------------
    PanelUpdate mouseDown(int button, int x, int y);
    PanelUpdate mouseMove(int button, int x, int y);
    // The release: first the pressed cell is drawn normal (with events running), then the
    // release acts (carried entry put down, or a single-click start).
    PanelUpdate releasePressedCell();
    PanelUpdate mouseUp(int button, int x, int y);
    void doubleClick();

    // --- Drops ----------------------------------------------------------------------------------
    // An entry of this panel dropped at (x, y); `fromPanel` false for a drag of another window.
    PanelUpdate entryDropped(bool fromPanel, int x, int y);
    // Something of another program is dragged in (true) or has left (false).
    void dragEntered();
    void dragLeft();
    // Files of another program dropped at (x, y).
    PanelUpdate filesDropped(const QStringList &files, int x, int y);

    // --- Registration and the entry menu --------------------------------------------------------
    // The registration step; `dialog` holds the dialog's texts while it is open.
    PanelUpdate record(const std::optional<EntryTexts> &dialog);
    PanelUpdate registrationCancelled();
    PanelUpdate exchangeNames();
    PanelUpdate addBlank();
    PanelUpdate deleteBlank();
    PanelUpdate deleteClosingUp();

    void soundPlay(const QString &path);

  private:
    PanelUpdate finishCarriedMove();
    PanelUpdate startEntryAt(int x, int y);
    PanelUpdate registerDroppedProgram(const QString &path, int cell);
    PanelUpdate openDocuments(const QStringList &files, int x, int y);
    PanelUpdate deleteEntry(bool closeUp);
    RegistrationRequest registration(const QString &title, const QString &startFile, const QString &folder,
                                     int above) const;
    bool targetTaken(int entry) const;
    void fitIconTable();

    Platform &m_platform;
    QString m_programFolder;
    LauncherModel m_model;
    PanelState m_state;
    IdleTimer m_timer;
    mutable std::vector<std::optional<QIcon>> m_iconHandles; // per entry number; empty until first drawn
    mutable QHash<QString, QIcon> m_iconsByFile;             // one icon per file, shared by its entries
    double m_twipsPerPixelX = 15;
    double m_twipsPerPixelY = 15;
    int32_t m_screenCenterX = 0;
    int32_t m_screenCenterY = 0;
    double m_windowWidthTwips = 0;
    double m_windowHeightTwips = 0;
};

} // namespace zuno
