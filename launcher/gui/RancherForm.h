#pragma once
// RancherForm, the launcher's main window: the icon panel Picture1, the small picture Image1 shown
// while the window is shrunk, the hover title, the idle timer and the two popup menus.
//
// Qt events only translate into the named handlers below (Picture1_MouseDown, Timer1_Timer,
// Form_Resize, ...); tests and the other parts of the launcher call those handlers directly.
// Window sizes and positions are kept in twips as the files hold them, panel coordinates in pixels.
// The Qt window's inner size is the twips size less the frame (8 x 30 pixels) the sizes include.

#include "launcher/core/LauncherFiles.h"
#include "launcher/core/LauncherModel.h"
#include "launcher/gui/PanelPicture.h"
#include "platform/Platform.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QMimeData;

namespace zuno
{

class frmSplash;
class RancherDialog;

class RancherForm : public QWidget
{
  public:
    RancherForm(Platform &platform, QString programFolder, QWidget *parent = nullptr);
    ~RancherForm() override;

    static QString programTitle() { return QStringLiteral("ZunoRancher"); }
    // What the window frame adds to the panel, in pixels.
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 30;
    // The shrunk window, in pixels.
    static constexpr int ShrunkWidth = 58;
    static constexpr int ShrunkHeight = 55;
    // Mouse buttons and drag states as the handlers receive them.
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum DragState { DragEnter = 0, DragLeave = 1, DragOver = 2 };

    enum class StartResult {
        Running,        // the window is ready to be shown
        SecondInstance, // another launcher runs: end silently
        ClosedItself,   // zuno.prg was broken: end without writing anything
    };

    // --- Start-up and files ---------------------------------------------------------------------
    StartResult Form_Load();
    LauncherFiles::LoadOutcome LoadLauncherFiles();
    // Writes both files; false (after its message) when zuno.prg or zunorun.ini could not be saved.
    bool SaveLauncherFiles();
    // Rebuilds the icon of every entry (start-up and after every change of entries). An icon is
    // looked up when it is first drawn, so a long list costs nothing for the entries off the page.
    void loadIcons();

    // --- Layout and painting --------------------------------------------------------------------
    void FitPanel();
    void Form_Paint();
    // A resize of the window to `windowPixels` (frame included, as FitPanel sizes it).
    void Form_Resize(const QSize &windowPixels);
    void setCellCount();

    // --- Idle timer, shrinking and restoring ----------------------------------------------------
    void Timer1_Timer();
    void restartIdleTimer();
    void setTimer1Enabled(bool enabled);
    void setTimer1Interval(int milliseconds);
    bool timer1Enabled() const { return m_timer1Enabled; }
    int timer1Interval() const { return m_timer1Interval; }
    // True when the timer would really fire (enabled with an interval above 0).
    bool timer1Running() const { return m_timer1.isActive(); }
    void Image1_Click();
    void Image1_OLEDragOver(const QMimeData *data, int &effect, int button, int shift, int x, int y, int state);
    bool isShrunk() const;

    // --- Mouse and drops (the panel's own behaviour is added by the interaction code) -----------
    void Picture1_MouseDown(int button, int shift, int x, int y);
    void Picture1_MouseMove(int button, int shift, int x, int y);
    void Picture1_MouseUp(int button, int shift, int x, int y);
    void Picture1_DblClick();
    void Picture1_DragDrop(QWidget *source, int x, int y);
    void Picture1_OLEDragOver(const QMimeData *data, int &effect, int button, int shift, int x, int y, int state);
    void Picture1_OLEDragDrop(const QMimeData *data, int &effect, int button, int shift, int x, int y);
    void Form_MouseMove(int button, int shift, int x, int y);
    void Form_MouseUp(int button, int shift, int x, int y);
    void Form_OLEDragOver();
    void Form_Unload();

    void SoundPlay(const QString &path);

    // --- Clicking, starting, moving (RancherFormInteraction.cpp), registering and editing entries
    // (RancherFormRegistration.cpp) ---
    // Interaction state of the panel.
    int16_t MouseX = 0;
    int16_t MouseY = 0;
    int HitCell = 0;     // the cell of the last press; after a drop, the entry index of the target
    int PressedCell = 0; // the cell drawn pressed (0 = none) and its entry
    int PressedEntry = 0;
    int DragSource = 0; // the entry being moved
    bool MoveMode = false;
    bool InsertMode = false;
    bool DoubleClickArmed = false;
    QString DropFolder; // the folder of the last dropped program
    // The panel's mouse pointer: 0 normal, 99 the carry pointer (an entry is carried across pages).
    static constexpr int CarryPointer = 99;
    int panelMousePointer() const { return m_panelMousePointer; }
    void setPanelMousePointer(int pointer);

    // The registration step: stores the dialog's entry, renames, or performs a move.
    void RancherRecord_Click();
    void mnuExchangeNames_Click();
    void mnuAddBlank_Click();
    void mnuDelBlanck_Click();
    void mnuDelNotBlanck_Click();
    void mnuEnd_Click();
    // The registration dialog while it is shown, else nullptr.
    RancherDialog *rancherDialog() const { return m_rancherDialog; }
    // The entry of the cell under a panel point, or 0 when the point is on the page button or off the grid.
    int entryAt(int x, int y) const;

    // Seams for tests: how the registration dialog is shown modally (default: exec), how an entry
    // drag of the panel runs (default: a system drag with the drag image) and how a popup menu opens
    // (default: at the mouse, without waiting).
    std::function<void(RancherDialog &)> showDialogModally;
    std::function<void()> runPanelDrag;
    std::function<void(QMenu &)> showPopupMenu;

    // --- State shared by the launcher's handlers -------------------------------------------------
    LauncherModel &model() { return m_model; }
    const LauncherModel &model() const { return m_model; }
    Platform &platform() { return m_platform; }
    const QString &programFolder() const { return m_programFolder; }
    LauncherFiles &files() { return m_files; }
    // The icon of an entry; a null icon for none (a blank, a file without an icon, no such entry).
    QIcon IconHandle(int entry) const;
    const std::vector<std::optional<QIcon>> &IconHandles() const { return m_iconHandles; }

    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
    int32_t ScreenCenterX = 0;
    int32_t ScreenCenterY = 0;
    QString WindowsDir;
    bool LayoutHold = false;
    int16_t SavedColumns = 10;
    int16_t SavedRows = 2;
    bool LaunchLock = false;
    bool RenameMode = false;
    int CellCount = 20;
    int LastCell = 19;

    // The window's size and position in twips.
    double windowWidthTwips() const { return m_windowWidthTwips; }
    double windowHeightTwips() const { return m_windowHeightTwips; }
    void setWindowSizeTwips(double width, double height);
    void setWindowPositionTwips(double top, double left);

    // Controls.
    PanelPicture *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *TitleLabel = nullptr;
    QMenu *mnuMain = nullptr;
    QMenu *mnuIconMain = nullptr;
    frmSplash *splash() const { return m_splash; }

    // The extension program's start command, run at start-up when StartExWithLauncher is set.
    std::function<void()> mnuZunoKinou_Click;

    // Face and icon positions of a cell, in panel pixels.
    QPoint facePosition(int cell) const;
    QPoint iconPosition(int cell) const;
    // The window title for the current page.
    QString pageTitle() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

  private:
    void applyWindowSize();
    void closeSplash();
    bool filterPanelEvent(QEvent *event);
    bool filterImage1Event(QEvent *event);

    // Interaction and registration (RancherFormInteraction.cpp, RancherFormRegistration.cpp).
    void setUpMainMenu();
    void popupMenu(QMenu *menu);
    void drawCellNormal(int cell, int entry, bool letEventsRun);
    void beginPanelDrag();
    void startEntryAt(int x, int y);
    void finishCarriedMove();
    void openDroppedDocuments(const QStringList &files, int x, int y);
    void registerDroppedProgram(const QString &path, int cell);
    void openRancherDialog(const QString &title, const QString &startFile, const QString &folder, int above);
    void rancherDialogCancelled();
    void DeleteEntry(bool closeUp);
    // Keeps the icon table as long as the entry list, so that it can shift with the entries.
    void fitIconTable();

    Platform &m_platform;
    QString m_programFolder;
    LauncherModel m_model;
    LauncherFiles m_files;
    mutable std::vector<std::optional<QIcon>> m_iconHandles; // per entry number; empty until first drawn
    QPixmap m_ImageList2_1;
    QPixmap m_ImageLIst2_2;
    QPixmap m_ImageList1;
    frmSplash *m_splash = nullptr;
    RancherDialog *m_rancherDialog = nullptr;
    int m_panelMousePointer = 0;

    QTimer m_timer1;
    bool m_timer1Enabled = true;
    int m_timer1Interval = 20000;

    double m_windowWidthTwips = 0;
    double m_windowHeightTwips = 0;
    bool m_applyingSize = false;
    // The files are not written when start-up ended the launcher (second instance, broken file).
    bool m_saveOnClose = true;
};

} // namespace zuno
