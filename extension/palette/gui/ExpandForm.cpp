#include "extension/palette/gui/ExpandForm.h"

#include "extension/palette/core/StartToken.h"
#include "extension/palette/gui/PaletteIcons.h"

#include "common/AtomicFile.h"
#include "common/DataFolder.h"
#include "common/ValueText.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <cmath>

namespace zuno
{

ExpandForm::ExpandForm(Platform &platform, KeyLookup &keys, QString programDir, QWidget *parent)
    : QWidget(parent, Qt::Window), m_platform(platform), m_programDir(std::move(programDir)),
      m_dataDir(dataFolderFor(m_programDir)), m_commands(platform, keys, m_programDir)
{
    setWindowTitle(RestingCaption);
    setMouseTracking(true);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setMouseTracking(true);
    Picture1->setAcceptDrops(true);
    Picture1->setAutoFillBackground(true);
    Picture1->installEventFilter(this);
    createButtons();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IdleCount::TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &ExpandForm::Timer1_Timer);

    createPopupMenus();
    attachTools(paletteToolRows());
}

void ExpandForm::attachTools(const std::vector<PaletteToolRow> &rows)
{
    m_toolByButton.clear();
    m_tools.clear();
    for (const PaletteToolRow &row : rows) {
        m_tools.push_back(row.make(*this));
        for (PaletteButton id : row.buttons)
            m_toolByButton[id] = m_tools.back().get();
    }
}

PaletteTool *ExpandForm::tool(PaletteButton id) const
{
    const auto it = m_toolByButton.find(id);
    return it == m_toolByButton.end() ? nullptr : it->second;
}

void ExpandForm::createPopupMenus()
{
    mnuDumy1 = new QMenu(QStringLiteral("dumy"), this);
    mnuDumy1->setObjectName(QStringLiteral("mnuDumy1"));
    rebuildWarpMenu();

    // The items' handlers belong to the tools behind the buttons that pop these menus up.
    const auto addItem = [](QMenu *menu, const QString &caption, const char *name) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    dumy2 = new QMenu(QStringLiteral("dumy2"), this);
    dumy2->setObjectName(QStringLiteral("dumy2"));
    mnuLinkStartUp = addItem(dumy2, QStringLiteral("スタートアップに登録"), "mnuLinkStartUp");
    dumy3 = dumy2->addMenu(QStringLiteral("プログラムに登録"));
    dumy3->setObjectName(QStringLiteral("dumy3"));
    mnuLinkProgMaking = addItem(dumy3, QStringLiteral("フォルダを作る"), "mnuLinkProgMaking");
    mnuLinkProgNotMaking = addItem(dumy3, QStringLiteral("フォルダを作らない"), "mnuLinkProgNotMaking");

    mnudumy3 = new QMenu(QStringLiteral("dumy3"), this);
    mnudumy3->setObjectName(QStringLiteral("mnudumy3"));
    mnuDragList = addItem(mnudumy3, QStringLiteral("ﾄﾞﾗｯｸﾞﾘｽﾄ一覧"), "mnuDragList");
    mnuDragInfoFree = addItem(mnudumy3, QStringLiteral("ﾄﾞﾗｯｸﾞ情報解放"), "mnuDragInfoFree");
}

ExpandForm::~ExpandForm() = default;

void ExpandForm::createButtons()
{
    // Pressed images first, so that each lies under its button.
    for (const PaletteButtonInfo &info : paletteButtons()) {
        if (!info.pressedName)
            continue;
        auto *pressed = new QLabel(Picture1);
        pressed->setObjectName(QString::fromLatin1(info.pressedName));
        pressed->setPixmap(pressedPaletteIcon(info.id));
        pressed->setAutoFillBackground(true); // raised over its button while held: covers it whole
        pressed->setAlignment(Qt::AlignCenter);
        pressed->setMouseTracking(true);
        pressed->installEventFilter(this);
        m_pressedImages[info.id] = pressed;
    }
    // The loaded drag stock lies under the empty one and shows when that one is hidden.
    for (PaletteButton id : {PaletteButton::DragStockP, PaletteButton::dragstok}) {
        const PaletteButtonInfo &info = paletteButton(id);
        auto *label = new QLabel(Picture1);
        label->setObjectName(QString::fromLatin1(info.name));
        label->setPixmap(paletteIcon(id));
        m_images[id] = label;
    }
    for (const PaletteButtonInfo &info : paletteButtons()) {
        if (m_images.count(info.id))
            continue;
        auto *label = new QLabel(Picture1);
        label->setObjectName(QString::fromLatin1(info.name));
        label->setPixmap(paletteIcon(info.id));
        m_images[info.id] = label;
    }
    for (const PaletteButtonInfo &info : paletteButtons()) {
        QLabel *label = m_images.at(info.id);
        // Opaque, so that the image under a button shows only when the button is hidden.
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        label->setMouseTracking(true);
        label->setAcceptDrops(info.acceptsDrop);
        label->installEventFilter(this);
    }
}

QLabel *ExpandForm::pressedImage(PaletteButton id) const
{
    const auto it = m_pressedImages.find(id);
    return it == m_pressedImages.end() ? nullptr : it->second;
}

bool ExpandForm::Form_Load(const QString &commandLine)
{
    idle.IdleMinutes = 0;
    settings.AutoMinimizeMinutes = 0;
    if (!m_platform.acquireSingleInstance(ProgramName))
        return false;
    if (!hasStartToken(commandLine)) {
        m_platform.messageBox(StartFromLauncherMessage, MsgStyle::Critical);
        return false;
    }
    // Only one palette runs, so a temporary file beside a data file is what a save cut short left.
    for (const QString &name : {QStringLiteral("ZunoEx.ini"), QStringLiteral("BACKUP1.ZBD"),
                                QStringLiteral("BACKUP2.ZBD"), QStringLiteral("BACKUP3.ZBD")})
        removeLeftoverSaves(dataFile(name));
    loadPalette();
    return true;
}

void ExpandForm::loadPalette()
{
    idle.IdleMinutes = 0;
    settings.AutoMinimizeMinutes = 0;
    // A freshly loaded window stands at its design position and has no warp entries yet; sound and
    // always-on-top are program-wide and keep their values when the file cannot be read.
    settings.Top = ExtensionSettings::DesignTop;
    settings.Left = ExtensionSettings::DesignLeft;
    settings.WarpFolders.clear();
    switch (ExtensionSettingsFile::load(ExtensionSettingsFile::pathIn(m_dataDir), settings)) {
    case ExtensionSettingsFile::LoadResult::Loaded:
        break;
    case ExtensionSettingsFile::LoadResult::OpenFailed:
        m_platform.messageBox(ExtensionSettingsFile::OpenFailedMessage, MsgStyle::Critical);
        break;
    case ExtensionSettingsFile::LoadResult::ReadFailed:
        m_platform.messageBox(ExtensionSettingsFile::ReadFailedMessage, MsgStyle::Critical);
        break;
    }
    rebuildWarpMenu();

    const double tx = m_platform.twipsPerPixelX();
    const double ty = m_platform.twipsPerPixelY();
    const QSize screen = m_platform.screenSizePixels();
    ScreenCenterX = static_cast<int>(roundHalfEven(screen.width() * tx / 2));
    ScreenCenterY = static_cast<int>(roundHalfEven(screen.height() * ty / 2));
    move(static_cast<int>(roundHalfEven(settings.Left / tx)), static_cast<int>(roundHalfEven(settings.Top / ty)));
    layOut();

    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, settings.AlwaysOnTop);
    if (wasVisible)
        show();
    Timer1->start(IdleCount::TimerIntervalMs);
}

void ExpandForm::layOut()
{
    // Every control stands where its twips put it at this screen's resolution, and the window keeps
    // that size: the strip never reflows.
    using namespace PaletteGeometry;
    const double tx = m_platform.twipsPerPixelX();
    const double ty = m_platform.twipsPerPixelY();
    const auto px = [](double twips, double perPixel) { return static_cast<int>(roundHalfEven(twips / perPixel)); };

    const QSize button(px(ButtonSizeTwips, tx), px(ButtonSizeTwips, ty));
    const int top = px(ButtonTopTwips, ty);
    for (const PaletteButtonInfo &info : paletteButtons()) {
        const QRect place(QPoint(px(info.designLeftTwips, tx), top), button);
        m_images.at(info.id)->setGeometry(place);
        if (QLabel *pressed = pressedImage(info.id))
            pressed->setGeometry(place);
    }
    const QSize picture(px(Picture1WidthTwips, tx), px(Picture1HeightTwips, ty));
    // The window frame is the window manager's; the client area holds Picture1 with a small margin.
    Picture1->setGeometry(2, 2, picture.width(), picture.height());
    setFixedSize(picture.width() + 4, picture.height() + 4);
}

void ExpandForm::Form_Unload()
{
    const bool minimised = isMinimized();
    if (minimised) {
        settings.Top = 0;
        settings.Left = 0;
    } else {
        settings.Top = y() * m_platform.twipsPerPixelY();
        settings.Left = x() * m_platform.twipsPerPixelX();
    }
    if (!ExtensionSettingsFile::save(ExtensionSettingsFile::pathIn(m_dataDir), settings, minimised))
        m_platform.messageBox(ExtensionSettingsFile::SaveFailedMessage, MsgStyle::Critical);
}

void ExpandForm::reloadPalette()
{
    Form_Unload();
    loadPalette();
}

void ExpandForm::SoundPlay(const QString &path)
{
    if (settings.SoundOn)
        m_platform.playSound(path);
}

void ExpandForm::rebuildWarpMenu()
{
    // Entry 0 stays for the window's life: the removal window it opens rebuilds the menu while that
    // entry's triggered signal is still being delivered. The folder entries go later for the same
    // reason.
    if (mnuWarp.isEmpty()) {
        QAction *remove = mnuDumy1->addAction(WarpDeleteCaption);
        mnuWarp.append(remove);
        connect(remove, &QAction::triggered, this, [this] { mnuWarp_Click(0); });
    }
    for (qsizetype i = 1; i < mnuWarp.size(); ++i) {
        mnuDumy1->removeAction(mnuWarp.at(i));
        mnuWarp.at(i)->deleteLater();
    }
    mnuWarp.resize(1);
    for (const QString &folder : settings.WarpFolders) {
        // "&" would be taken for a shortcut key: the caption shows the path as dropped.
        QAction *entry = mnuDumy1->addAction(QString(folder).replace(QLatin1Char('&'), QLatin1String("&&")));
        const int index = static_cast<int>(mnuWarp.size());
        mnuWarp.append(entry);
        connect(entry, &QAction::triggered, this, [this, index] { mnuWarp_Click(index); });
    }
}

void ExpandForm::mnuWarp_Click(int index)
{
    emit warpMenuChosen(index);
}

void ExpandForm::stopIdleTimer()
{
    applyTimer(idle.dialogOpening(settings.AutoMinimizeMinutes));
}

void ExpandForm::rearmIdleTimer()
{
    applyTimer(idle.dialogClosed(settings.AutoMinimizeMinutes));
}

void ExpandForm::applyTimer(IdleCount::TimerAction action)
{
    switch (action) {
    case IdleCount::TimerAction::Keep:
        break;
    case IdleCount::TimerAction::Restart:
        Timer1->start(IdleCount::TimerIntervalMs);
        break;
    case IdleCount::TimerAction::Stop:
        Timer1->stop();
        break;
    }
}

void ExpandForm::Form_Resize()
{
    // Minimising is not a resize that arms the timer: the count starts again when the palette is
    // shown again.
    if (isMinimized())
        return;
    applyTimer(idle.windowResized(settings.AutoMinimizeMinutes));
}

void ExpandForm::Timer1_Timer()
{
    const IdleCount::Tick tick = idle.timerTick(settings.AutoMinimizeMinutes);
    applyTimer(tick.timer);
    if (tick.minimise)
        showMinimized();
}

void ExpandForm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void ExpandForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ExpandForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

} // namespace zuno
