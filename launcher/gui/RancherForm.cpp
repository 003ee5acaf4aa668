#include "launcher/gui/RancherForm.h"

#include "common/DataFolder.h"
#include "launcher/core/LauncherMenus.h"
#include "launcher/core/PanelHitTest.h"
#include "launcher/gui/IconMainMenu.h"
#include "launcher/gui/LauncherPictures.h"
#include "launcher/gui/RancherMenus.h"
#include "launcher/gui/frmSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace zuno
{

RancherForm::RancherForm(Platform &platform, QString programFolder, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_programFolder(std::move(programFolder)),
      m_panel(m_platform, m_programFolder), m_files(dataFolderFor(m_programFolder))
{
    setObjectName(QStringLiteral("RancherForm"));
    // The grid follows the window's size, so a maximised or full-screen window would make a panel
    // larger than the screen: the title bar offers minimising and closing only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(programTitle());
    setMouseTracking(true);
    setAcceptDrops(true);

    Picture1 = new PanelPicture(this);
    Picture1->installEventFilter(this);
    connect(Picture1, &PanelPicture::resized, this, [this] { Form_Paint(); });

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(LauncherPictures::Image1());
    Image1->setGeometry(0, 0, 57, 28);
    Image1->setAcceptDrops(true);
    Image1->installEventFilter(this);
    Image1->hide();

    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid black;"
                                             " padding: 0px 2px;"));
    TitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TitleLabel->hide();

    mnuMain = new QMenu(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuIconMain = new QMenu(this);
    mnuIconMain->setObjectName(QStringLiteral("mnuIconMain"));

    m_timer1.setSingleShot(false);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // A window that never shrinks below one cell each way (Form_Resize refuses smaller grids).
    setMinimumSize(PanelHitTest::CellSize + 4 - FrameWidth, PanelHitTest::CellSize + 4 - FrameHeight);

    m_ImageList2_1 = LauncherPictures::ImageList2_1();
    m_ImageLIst2_2 = LauncherPictures::ImageLIst2_2();
    m_ImageList1 = LauncherPictures::ImageList1();

    // The design size: the default grid of 10 x 2 cells.
    Picture1->setGeometry(QRect(QPoint(0, 0), m_panel.panelSize()));
    applyWindowSize();

    // The main popup menu's commands and the options window; the entry menu mnuMain.
    m_menus = new RancherMenus(*this);
    fillIconMainMenu(*mnuIconMain, m_menus->commands(), [this] { mnuEnd_Click(); });
    setUpMainMenu();
}

RancherForm::~RancherForm()
{
    delete m_splash;
}

// --- Start-up and files -----------------------------------------------------------------------------

RancherForm::StartResult RancherForm::Form_Load()
{
    if (!m_platform.acquireSingleInstance(QStringLiteral("zunorun"))) {
        m_saveOnClose = false;
        return StartResult::SecondInstance;
    }

    m_panel.resetForStartUp();
    Picture1->unsetCursor();
    TitleLabel->hide();
    m_splash = new frmSplash();
    m_splash->move(static_cast<int>(std::lround((m_panel.ScreenCenterX() - 2760) / m_panel.TwipsPerPixelX())),
                   static_cast<int>(std::lround((m_panel.ScreenCenterY() - 1710) / m_panel.TwipsPerPixelY())));
    m_splash->showOnScreen();

    // The folder of the desktop's opener, named when the file manager cannot be opened; without one,
    // the folder where it belongs, so that the messages still name a real folder.
    m_windowsDir = LauncherMenus::desktopToolsFolder();

    const LauncherFiles::LoadOutcome outcome = LoadLauncherFiles();
    if (outcome == LauncherFiles::LoadOutcome::CloseLauncher) {
        m_saveOnClose = false;
        return StartResult::ClosedItself;
    }
    setWindowPositionTwips(model().WindowTop, model().WindowLeft);
    if (outcome == LauncherFiles::LoadOutcome::StartUpEndsEarly) {
        // The window keeps its size and the grid follows it, as after any resize.
        Form_Resize(QSize(static_cast<int>(std::lround(windowWidthTwips() / m_panel.TwipsPerPixelX())),
                          static_cast<int>(std::lround(windowHeightTwips() / m_panel.TwipsPerPixelY()))));
        closeSplashOncePanelShows();
        Form_Paint();
        return StartResult::Running;
    }
    apply(m_panel.fitAfterLoad());

    if (model().settings.AlwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (model().settings.StartExWithLauncher)
        m_menus->commands().mnuZunoKinou_Click();
    closeSplashOncePanelShows();

    restartIdleTimer();
    Form_Paint();
    return StartResult::Running;
}

LauncherFiles::LoadOutcome RancherForm::LoadLauncherFiles()
{
    const LauncherFiles::LoadResult result = m_files.load(model());
    // The broken-file message comes after the splash window has closed.
    if (result.outcome == LauncherFiles::LoadOutcome::CloseLauncher)
        closeSplash();
    for (const FileMessage &message : result.messages)
        m_platform.messageBox(message.text, message.style, message.title);
    return result.outcome;
}

bool RancherForm::SaveLauncherFiles()
{
    const bool minimized = isMinimized();
    if (!minimized) {
        const QPoint frame = frameGeometry().topLeft();
        model().WindowTop = frame.y() * m_panel.TwipsPerPixelY();
        model().WindowLeft = frame.x() * m_panel.TwipsPerPixelX();
    }
    const std::optional<FileMessage> failure = m_files.save(model(), minimized);
    if (failure)
        m_platform.messageBox(failure->text, failure->style, failure->title);
    return !failure;
}

void RancherForm::closeSplash()
{
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

void RancherForm::closeSplashOncePanelShows()
{
    // The window is shown when start-up is over; the splash stays until the panel has been drawn on
    // the screen, so that one or the other shows all through the start (at most 2 seconds, for a
    // window that is never shown).
    if (!m_splash)
        return;
    m_closeSplashOnPaint = true;
    QTimer::singleShot(2000, m_splash, [this] { closeSplash(); });
}

// --- Layout and painting ------------------------------------------------------------------------------

void RancherForm::FitPanel()
{
    Picture1->resize(m_panel.panelSize());
    m_panel.fitWindowToGrid();
    applyWindowSize();
}

void RancherForm::Form_Paint()
{
    Picture1->clearPicture();
    m_paintedArea = QRegion();
    paintVisibleCells();
    setWindowTitle(m_panel.pageTitle());
}

QRect RancherForm::visiblePanelArea() const
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return Picture1->rect();
    const QRect screenArea = shownOn->geometry();
    return QRect(Picture1->mapFromGlobal(screenArea.topLeft()), screenArea.size()).intersected(Picture1->rect());
}

void RancherForm::paintVisibleCells()
{
    // A large grid reaches beyond the screen: the cells there (and their icons) are drawn when the
    // window is moved so that they come into sight.
    const QRect visible = visiblePanelArea();
    // (QRegion::contains tells overlap only.)
    if (visible.isEmpty() || (QRegion(visible) - m_paintedArea).isEmpty())
        return;
    Picture1->beginBatch();
    QRect drawn;
    for (int cell = 0; cell < m_panel.state().CellCount; ++cell) {
        const QRect face(m_panel.facePosition(cell), QSize(PanelHitTest::CellSize, PanelHitTest::CellSize));
        if (!face.intersects(visible) || (QRegion(face) - m_paintedArea).isEmpty())
            continue;
        drawn |= face;
        Picture1->drawPicture(cell == 0 ? m_ImageLIst2_2 : m_ImageList2_1, face.x(), face.y());
        if (cell == 0 || !m_panel.showsEntry(cell) || cell > m_panel.state().LastCell)
            continue;
        const int i = m_panel.entryShownIn(cell);
        const QPoint at = m_panel.iconPosition(cell);
        const QIcon icon = IconHandle(i);
        if (!icon.isNull())
            Picture1->drawIcon(icon, at.x(), at.y());
        else if (!model().entry(i).Title.isEmpty())
            Picture1->drawPicture(m_ImageList1, at.x(), at.y());
    }
    Picture1->endBatch();
    m_paintedArea |= drawn;
}

void RancherForm::Form_Resize(const QSize &windowPixels)
{
    apply(m_panel.windowResized(windowPixels));
}

void RancherForm::setWindowSizeTwips(double width, double height)
{
    m_panel.setWindowSizeTwips(width, height);
    applyWindowSize();
}

void RancherForm::setWindowPositionTwips(double top, double left)
{
    const QPoint frame(static_cast<int>(std::lround(left / m_panel.TwipsPerPixelX())),
                       static_cast<int>(std::lround(top / m_panel.TwipsPerPixelY())));
    move(frame);
    // The frame's corner, not the inside's: before the window is shown its frame is unknown, so the
    // window system is told to place the frame there (showEvent); a shown window moves at once.
    if (isVisible() && windowHandle())
        windowHandle()->setFramePosition(frame);
    else
        m_framePosition = frame;
}

void RancherForm::applyWindowSize()
{
    const int width = static_cast<int>(std::lround(windowWidthTwips() / m_panel.TwipsPerPixelX())) - FrameWidth;
    const int height = static_cast<int>(std::lround(windowHeightTwips() / m_panel.TwipsPerPixelY())) - FrameHeight;
    m_applyingSize = true;
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    m_applyingSize = false;
}

// --- Idle timer, shrinking and restoring ----------------------------------------------------------------

void RancherForm::followIdleTimer()
{
    const IdleTimer &timer = m_panel.idleTimer();
    if (timer.changes == m_timerChangesFollowed)
        return;
    m_timerChangesFollowed = timer.changes;
    if (timer.running())
        m_timer1.start(timer.interval);
    else
        m_timer1.stop();
}

void RancherForm::setTimer1Enabled(bool enabled)
{
    m_panel.setTimerEnabled(enabled);
    followIdleTimer();
}

void RancherForm::setTimer1Interval(int milliseconds)
{
    m_panel.setTimerInterval(milliseconds);
    followIdleTimer();
}

void RancherForm::restartIdleTimer()
{
    m_panel.restartIdleTimer();
    followIdleTimer();
}

void RancherForm::Timer1_Timer()
{
    apply(m_panel.idleTick());
}

bool RancherForm::isShrunk() const
{
    return !Image1->isHidden() || isMinimized();
}

void RancherForm::Image1_Click()
{
    Image1->hide();
    Picture1->show();
    apply(m_panel.restoreFromShrink());
}

void RancherForm::Image1_OLEDragOver(const QMimeData *, int &, int, int, int, int, int state)
{
    if (state == DragEnter)
        Image1_Click();
}

// --- Mouse and drops ---------------------------------------------------------------------------------
// The panel's handlers (Picture1_*) are in RancherFormInteraction.cpp.

void RancherForm::Form_MouseMove(int, int, int, int)
{
    m_panel.windowTouched();
    followIdleTimer();
}

void RancherForm::Form_MouseUp(int, int, int, int)
{
    m_panel.windowTouched();
    followIdleTimer();
}

void RancherForm::Form_OLEDragOver()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void RancherForm::Form_Unload()
{
    if (m_saveOnClose)
        SaveLauncherFiles();
}

void RancherForm::SoundPlay(const QString &path)
{
    m_panel.soundPlay(path);
}

} // namespace zuno
