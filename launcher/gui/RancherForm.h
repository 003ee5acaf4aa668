#pragma once
// RancherForm, the launcher's main window: the icon panel Picture1, the small picture Image1 shown
// while the window is shrunk, the hover title, the idle timer and the two popup menus.
//
// Qt events only translate into the named handlers below (Picture1_MouseDown, Timer1_Timer,
// Form_Resize, ...); each handler hands the step to LauncherPanel, which decides, and shows what the
// panel reports (a pressed cell, a menu, a drag, the registration dialog, a repaint, a new size).
// Window sizes and positions are kept in twips as the files hold them, panel coordinates in pixels.
// The Qt window's inner size is the twips size less the frame (8 x 30 pixels) the sizes include.

#include "launcher/core/LauncherFiles.h"
#include "launcher/core/LauncherPanel.h"
#include "launcher/gui/PanelPicture.h"
#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QMimeData;

namespace zuno
{

class frmSplash;
class RancherDialog;
class RancherMenus;

class RancherForm : public QWidget
{
  public:
    RancherForm(Platform &platform, QString programFolder, QWidget *parent = nullptr);
    ~RancherForm() override;

    static QString programTitle() { return QStringLiteral("ZunoRancher"); }
    // What the window frame adds to the panel, in pixels.
    static constexpr int FrameWidth = LauncherPanel::FrameWidth;
    static constexpr int FrameHeight = LauncherPanel::FrameHeight;
    // Mouse buttons and drag states as the handlers receive them.
    enum Button {
        LeftButton = LauncherPanel::LeftButton,
        RightButton = LauncherPanel::RightButton,
        MiddleButton = LauncherPanel::MiddleButton
    };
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

    // --- Layout and painting --------------------------------------------------------------------
    void FitPanel();
    void Form_Paint();
    // A resize of the window to `windowPixels` (frame included, as FitPanel sizes it).
    void Form_Resize(const QSize &windowPixels);

    // --- Idle timer, shrinking and restoring ----------------------------------------------------
    void Timer1_Timer();
    void restartIdleTimer();
    void setTimer1Enabled(bool enabled);
    void setTimer1Interval(int milliseconds);
    bool timer1Enabled() const { return m_panel.idleTimer().enabled; }
    int timer1Interval() const { return m_panel.idleTimer().interval; }
    // True when the timer would really fire (enabled with an interval above 0).
    bool timer1Running() const { return m_timer1.isActive(); }
    void Image1_Click();
    void Image1_OLEDragOver(const QMimeData *data, int &effect, int button, int shift, int x, int y, int state);
    bool isShrunk() const;

    // --- Mouse and drops -----------------------------------------------------------------------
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
    // The registration step: stores the dialog's entry, renames, or performs a move.
    void RancherRecord_Click();
    void mnuExchangeNames_Click();
    void mnuAddBlank_Click();
    void mnuDelBlanck_Click();
    void mnuDelNotBlanck_Click();
    void mnuEnd_Click();
    // The registration dialog while it is shown, else nullptr.
    RancherDialog *rancherDialog() const { return m_rancherDialog; }

    // --- The panel without its window and what the window shares ------------------------------
    LauncherPanel &panel() { return m_panel; }
    const LauncherPanel &panel() const { return m_panel; }
    LauncherModel &model() { return m_panel.model(); }
    const LauncherModel &model() const { return m_panel.model(); }
    Platform &platform() { return m_platform; }
    const QString &programFolder() const { return m_programFolder; }
    // The folder of the desktop's opener, found at every start-up (empty when none is installed).
    const QString &windowsDir() const { return m_windowsDir; }
    RancherMenus &menus() { return *m_menus; }
    QIcon IconHandle(int entry) const { return m_panel.IconHandle(entry); }
    // The panel's mouse pointer: 0 normal, LauncherPanel::CarryPointer while an entry is carried.
    int panelMousePointer() const { return m_panel.state().MousePointer; }

    // The window's size in twips; its position in twips is that of its frame's top-left corner (title
    // bar and border included), as saved in zuno.prg and read back.
    double windowWidthTwips() const { return m_panel.windowWidthTwips(); }
    double windowHeightTwips() const { return m_panel.windowHeightTwips(); }
    void setWindowSizeTwips(double width, double height);
    void setWindowPositionTwips(double top, double left);

    // Controls.
    PanelPicture *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *TitleLabel = nullptr;
    QMenu *mnuMain = nullptr;
    QMenu *mnuIconMain = nullptr;
    frmSplash *splash() const { return m_splash; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

  private:
    // Window states whose size the grid cannot follow.
    static constexpr Qt::WindowStates GridlessStates = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Carries out what a panel step asks of the window, then lets the idle timer follow.
    void apply(const PanelUpdate &update);
    void followIdleTimer();
    void applyWindowSize();
    // The part of the panel on the screen, in panel pixels.
    QRect visiblePanelArea() const;
    // Draws the cells of the visible part that have not been drawn since the last Form_Paint.
    void paintVisibleCells();
    void closeSplash();
    void closeSplashOncePanelShows();
    bool filterPanelEvent(QEvent *event);
    bool filterImage1Event(QEvent *event);

    // Interaction and registration (RancherFormInteraction.cpp, RancherFormRegistration.cpp).
    void setUpMainMenu();
    void showMenu(QMenu *menu);
    void drawCell(int cell, int entry, bool pressed, bool letEventsRun);
    void beginPanelDrag();
    void showHoverTitle(const PanelUpdate &update);
    void openRancherDialog(const RegistrationRequest &request);
    void rancherDialogCancelled();

    Platform &m_platform;
    QString m_programFolder;
    LauncherPanel m_panel;
    LauncherFiles m_files;
    RancherMenus *m_menus = nullptr;
    QString m_windowsDir;
    QPixmap m_ImageList2_1;
    QPixmap m_ImageLIst2_2;
    QPixmap m_ImageList1;
    frmSplash *m_splash = nullptr;
    RancherDialog *m_rancherDialog = nullptr;

    QTimer m_timer1;
    int m_timerChangesFollowed = 0;
    bool m_applyingSize = false;
    // The files are not written when start-up ended the launcher (second instance, broken file).
    bool m_saveOnClose = true;
    // Where the window's frame goes when it is next shown (set by start-up from zuno.prg).
    std::optional<QPoint> m_framePosition;
    // When a resize last changed the grid (a maximise may turn out to have been behind it).
    QElapsedTimer m_lastGridResize;
    QSize m_gridBeforeResize; // columns x rows before the resizes of the last second
    QSize m_gridToKeep;       // the grid a maximise or full-screen request is undone to
    bool m_undoingGridlessState = false;
    bool m_closeSplashOnPaint = false;
    QRegion m_paintedArea; // the cells drawn since the last Form_Paint
};

} // namespace zuno
