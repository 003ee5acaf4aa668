#include "launcher/gui/RancherForm.h"

#include "common/DataFolder.h"

#include "common/ValueText.h"
#include "launcher/gui/LauncherPictures.h"
#include "launcher/gui/RancherMenus.h"
#include "launcher/gui/frmSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace zuno
{

namespace
{

constexpr int CellSize = 40;

} // namespace

RancherForm::RancherForm(Platform &platform, QString programFolder, QWidget *parent)
    : QWidget(parent), m_platform(platform), m_programFolder(std::move(programFolder)),
      m_files(m_platform, dataFolderFor(m_programFolder))
{
    setObjectName(QStringLiteral("RancherForm"));
    setWindowTitle(programTitle());
    setMouseTracking(true);
    setAcceptDrops(true);

    Picture1 = new PanelPicture(this);
    Picture1->installEventFilter(this);
    Picture1->onResized = [this] { Form_Paint(); };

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
    setMinimumSize(CellSize + 4 - FrameWidth, CellSize + 4 - FrameHeight);

    m_ImageList2_1 = LauncherPictures::ImageList2_1();
    m_ImageLIst2_2 = LauncherPictures::ImageLIst2_2();
    m_ImageList1 = LauncherPictures::ImageList1();

    // The design size: the default grid of 10 x 2 cells.
    TwipsPerPixelX = m_platform.twipsPerPixelX();
    TwipsPerPixelY = m_platform.twipsPerPixelY();
    setCellCount();
    Picture1->setGeometry(0, 0, m_model.Columns * CellSize + 4, m_model.Rows * CellSize + 4);
    setWindowSizeTwips((Picture1->width() + FrameWidth) * TwipsPerPixelX,
                       (Picture1->height() + FrameHeight) * TwipsPerPixelY);

    // The main popup menu's commands, the extension program at start-up and the options window.
    RancherMenus::install(*this);

    // The entry menu mnuMain and its commands.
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

    const QSize screen = m_platform.screenSizePixels();
    ScreenCenterX = static_cast<int32_t>(roundHalfEven(screen.width() * m_platform.twipsPerPixelX() / 2));
    ScreenCenterY = static_cast<int32_t>(roundHalfEven(screen.height() * m_platform.twipsPerPixelY() / 2));

    m_splash = new frmSplash();
    m_splash->move(static_cast<int>(std::lround((ScreenCenterX - 2760) / m_platform.twipsPerPixelX())),
                   static_cast<int>(std::lround((ScreenCenterY - 1710) / m_platform.twipsPerPixelY())));
    m_splash->show();
    QCoreApplication::processEvents();

    m_model.resetToDefaults();
    RenameMode = false;
    LayoutHold = false;
    LaunchLock = false;
    setCellCount();

    TwipsPerPixelX = m_platform.twipsPerPixelX();
    TwipsPerPixelY = m_platform.twipsPerPixelY();

    // The file manager's opener stands where the Windows folder was; without one, the folder where it
    // belongs, so that the messages still name a real folder.
    WindowsDir = LauncherMenus::desktopToolsFolder();

    const LauncherFiles::LoadOutcome outcome = LoadLauncherFiles();
    if (outcome == LauncherFiles::LoadOutcome::CloseLauncher) {
        m_saveOnClose = false;
        closeSplash();
        return StartResult::ClosedItself;
    }
    setWindowPositionTwips(m_model.WindowTop, m_model.WindowLeft);
    if (outcome == LauncherFiles::LoadOutcome::StartUpEndsEarly) {
        // The window keeps its size and the grid follows it, as after any resize.
        Form_Resize(QSize(static_cast<int>(std::lround(m_windowWidthTwips / TwipsPerPixelX)),
                          static_cast<int>(std::lround(m_windowHeightTwips / TwipsPerPixelY))));
        closeSplash();
        Form_Paint();
        return StartResult::Running;
    }
    loadIcons();

    LayoutHold = true;
    FitPanel();
    LayoutHold = false;
    setCellCount();

    if (m_model.settings.AlwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (m_model.settings.StartExWithLauncher && mnuZunoKinou_Click)
        mnuZunoKinou_Click();
    closeSplash();

    restartIdleTimer();
    Form_Paint();
    return StartResult::Running;
}

LauncherFiles::LoadOutcome RancherForm::LoadLauncherFiles()
{
    return m_files.load(m_model, [this] { closeSplash(); });
}

bool RancherForm::SaveLauncherFiles()
{
    const bool minimized = isMinimized();
    if (!minimized) {
        m_model.WindowTop = y() * TwipsPerPixelY;
        m_model.WindowLeft = x() * TwipsPerPixelX;
    }
    return m_files.save(m_model, minimized);
}

void RancherForm::loadIcons()
{
    m_iconHandles.assign(static_cast<size_t>(m_model.entryCount() + 1), std::nullopt);
}

QIcon RancherForm::IconHandle(int entry) const
{
    if (entry < 1 || entry >= static_cast<int>(m_iconHandles.size()) || entry > m_model.entryCount())
        return QIcon();
    std::optional<QIcon> &handle = m_iconHandles[static_cast<size_t>(entry)];
    if (!handle) {
        const RancherEntry &e = m_model.entry(entry);
        handle = e.AppliFolder.isEmpty() && e.StartFile.isEmpty() ? QIcon() : m_platform.fileIcon(e.startPath());
    }
    return *handle;
}

void RancherForm::closeSplash()
{
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

// --- Layout and painting ------------------------------------------------------------------------------

QPoint RancherForm::facePosition(int cell) const
{
    const int columns = std::max<int>(m_model.Columns, 1);
    return QPoint(cell % columns * CellSize + 2, cell / columns * CellSize + 2);
}

QPoint RancherForm::iconPosition(int cell) const
{
    return facePosition(cell) + QPoint(4, 4);
}

QString RancherForm::pageTitle() const
{
    return QStringLiteral("( ") + QString::number(m_model.FirstShown) + QStringLiteral(" )  ZunoRancher");
}

void RancherForm::setCellCount()
{
    CellCount = m_model.Columns * m_model.Rows;
    LastCell = CellCount - 1;
}

void RancherForm::FitPanel()
{
    Picture1->resize(m_model.Columns * CellSize + 4, m_model.Rows * CellSize + 4);
    setWindowSizeTwips((Picture1->width() + FrameWidth) * TwipsPerPixelX,
                       (Picture1->height() + FrameHeight) * TwipsPerPixelY);
}

void RancherForm::Form_Paint()
{
    Picture1->clearPicture();
    for (int cell = 0; cell < CellCount; ++cell) {
        const QPoint at = facePosition(cell);
        Picture1->drawPicture(cell == 0 ? m_ImageLIst2_2 : m_ImageList2_1, at.x(), at.y());
    }
    for (int cell = 1; cell <= LastCell; ++cell) {
        const int i = m_model.FirstShown + cell - 1;
        if (i > m_model.entryCount())
            break;
        const QPoint at = iconPosition(cell);
        const QIcon icon = IconHandle(i);
        if (!icon.isNull())
            Picture1->drawIcon(icon, at.x(), at.y());
        else if (!m_model.entry(i).Title.isEmpty())
            Picture1->drawPicture(m_ImageList1, at.x(), at.y());
    }
    setWindowTitle(pageTitle());
}

void RancherForm::Form_Resize(const QSize &windowPixels)
{
    if (!LaunchLock)
        restartIdleTimer();
    if (LayoutHold)
        return;
    SavedColumns = m_model.Columns;
    SavedRows = m_model.Rows;
    m_windowWidthTwips = windowPixels.width() * TwipsPerPixelX;
    m_windowHeightTwips = windowPixels.height() * TwipsPerPixelY;

    const double panelWidth = m_windowWidthTwips / TwipsPerPixelX;
    const double panelHeight = m_windowHeightTwips / TwipsPerPixelY;
    const int columns = static_cast<int>(roundHalfEven(panelWidth - 4)) / CellSize;
    const int rows = static_cast<int>(roundHalfEven(panelHeight - 4)) / CellSize;
    if (!LauncherFiles::gridFits(columns, rows)) {
        // Too small for one cell (or beyond any window): the grid stays and the window snaps to it.
        m_model.Columns = SavedColumns;
        m_model.Rows = SavedRows;
        setCellCount();
        FitPanel();
        return;
    }
    m_model.Columns = static_cast<int16_t>(columns);
    m_model.Rows = static_cast<int16_t>(rows);
    setCellCount();
    FitPanel();
    if (m_model.Columns < SavedColumns || m_model.Rows < SavedRows)
        Form_Paint();
}

void RancherForm::setWindowSizeTwips(double width, double height)
{
    m_windowWidthTwips = width;
    m_windowHeightTwips = height;
    applyWindowSize();
}

void RancherForm::setWindowPositionTwips(double top, double left)
{
    move(static_cast<int>(std::lround(left / TwipsPerPixelX)), static_cast<int>(std::lround(top / TwipsPerPixelY)));
}

void RancherForm::applyWindowSize()
{
    const int width = static_cast<int>(std::lround(m_windowWidthTwips / TwipsPerPixelX)) - FrameWidth;
    const int height = static_cast<int>(std::lround(m_windowHeightTwips / TwipsPerPixelY)) - FrameHeight;
    m_applyingSize = true;
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    m_applyingSize = false;
}

// --- Idle timer, shrinking and restoring ----------------------------------------------------------------

void RancherForm::setTimer1Enabled(bool enabled)
{
    m_timer1Enabled = enabled;
    if (m_timer1Enabled && m_timer1Interval > 0)
        m_timer1.start(m_timer1Interval);
    else
        m_timer1.stop();
}

void RancherForm::setTimer1Interval(int milliseconds)
{
    m_timer1Interval = std::max(milliseconds, 0);
    setTimer1Enabled(m_timer1Enabled);
}

void RancherForm::restartIdleTimer()
{
    setTimer1Enabled(false);
    setTimer1Interval(m_model.ShrinkDelay);
    setTimer1Enabled(true);
}

void RancherForm::Timer1_Timer()
{
    if (LaunchLock) {
        LaunchLock = false;
        restartIdleTimer();
        return;
    }
    if (m_model.ShrinkDelay == 0)
        return;
    SavedColumns = m_model.Columns;
    SavedRows = m_model.Rows;
    LayoutHold = true;
    setTimer1Enabled(false);
    setTimer1Interval(0);
    setTimer1Enabled(true);
    if (m_model.settings.ShrinkToTaskbar) {
        showMinimized();
        return;
    }
    Image1->show();
    Image1->raise();
    Picture1->hide();
    setWindowSizeTwips(ShrunkWidth * TwipsPerPixelX, ShrunkHeight * TwipsPerPixelY);
}

bool RancherForm::isShrunk() const
{
    return !Image1->isHidden() || isMinimized();
}

void RancherForm::Image1_Click()
{
    Image1->hide();
    Picture1->show();
    LayoutHold = true;
    m_model.Columns = SavedColumns;
    m_model.Rows = SavedRows;
    setCellCount();
    FitPanel();
    Form_Paint();
    LayoutHold = false;
    setTimer1Enabled(true);
    setTimer1Interval(m_model.ShrinkDelay);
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
    if (!LaunchLock)
        restartIdleTimer();
}

void RancherForm::Form_MouseUp(int, int, int, int)
{
    if (!LaunchLock)
        restartIdleTimer();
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
    if (m_model.settings.SoundOn)
        m_platform.playSound(path);
}

} // namespace zuno
