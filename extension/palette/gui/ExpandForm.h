#pragma once
// The palette window: a strip of picture buttons inside Picture1. It runs the start-up guard, loads
// ZunoEx.ini, lays the buttons out, keeps the hover captions, pressed looks and drag-enter
// activation, minimises itself after idle minutes and writes ZunoEx.ini when it closes.
//
// Every Qt event goes to a named handler (Form_Load, Timer1_Timer, button_MouseMove, ...) that tests
// call directly. The tools behind the buttons are classes of their own (PaletteTool), attached
// through the tool table; the window routes its buttons' drops, clicks and events to them.

#include "extension/palette/core/ExtensionOptions.h"
#include "extension/palette/core/ExtensionSettings.h"
#include "extension/palette/core/IdleCount.h"
#include "extension/palette/core/PaletteButtons.h"
#include "extension/palette/core/PaletteCommands.h"
#include "extension/palette/gui/PaletteTool.h"

#include <QList>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QTimer;

namespace zuno
{

class KeyLookup;
class Platform;

class ExpandForm : public QWidget
{
    Q_OBJECT
  public:
    inline static const QString ProgramName = QStringLiteral("zunoex");
    inline static const QString StartFromLauncherMessage = QStringLiteral("ズノランチャーから起動してください");
    inline static const QString WarpDeleteCaption = QStringLiteral("ワープ登録削除");

    // Attaches the tools of paletteToolRows().
    ExpandForm(Platform &platform, KeyLookup &keys, QString programDir, QWidget *parent = nullptr);
    ~ExpandForm() override;

    // Replaces the attached tools with those of `rows` (tests attach recording tools).
    void attachTools(const std::vector<PaletteToolRow> &rows);
    // The tool behind a button; nullptr when none is attached.
    PaletteTool *tool(PaletteButton id) const;

    // Start-up. False when the process must end: another palette runs (silently) or the command
    // line lacks the start token (after the message).
    bool Form_Load(const QString &commandLine);
    // Writes ZunoEx.ini ("0" for Top and Left while minimised).
    void Form_Unload();
    // Close and show again, as the options box applies its settings: save, then load and apply.
    void reloadPalette();

    // Plays a wave file when sound is on.
    void SoundPlay(const QString &path);
    // A read-only file beside the programs (sounds, help, MENDO.OBJ).
    QString programFile(const QString &name) const { return m_programDir + QLatin1Char('/') + name; }
    // A data file the palette writes (ZunoEx.ini, the backup sets): beside the programs in a portable
    // copy, per user in an installed one (see common/DataFolder.h).
    QString dataFile(const QString &name) const { return m_dataDir + QLatin1Char('/') + name; }
    const QString &programDir() const { return m_programDir; }

    // A tool that runs for a while stops the idle timer at its start and re-arms it afterwards.
    void stopIdleTimer();
    void rearmIdleTimer();

    // --- Common button behaviour ---------------------------------------------------------------
    void Form_MouseMove();
    void Picture1_MouseMove();
    void button_MouseMove(PaletteButton id);
    void button_MouseDown(PaletteButton id);
    void button_MouseUp(PaletteButton id);
    // A drag entered a drop button or Picture1: the palette is shown and activated.
    void button_OLEDragEnter(PaletteButton id);
    void Picture1_OLEDragEnter();
    void button_OLEDragDrop(PaletteButton id, const QStringList &paths);
    // A drop as Qt delivers it: the local files it carries go to the button's tool. False when it
    // carries none or the button takes no drops.
    bool button_Drop(PaletteButton id, const QMimeData *mime);

    // --- Automatic minimise ------------------------------------------------------------------------
    void Form_Resize();
    void Timer1_Timer();

    // --- Click actions (after the pressed look and the command sound) ------------------------------
    void ranch_Click();
    void Sysinfo_Click();
    void Warp_Click(); // pops the warp menu up
    void MyOption_Click();
    void Myhelp_Click();
    // Stores the options box's values and reloads the palette so that they take effect.
    void applyOptions(const ExtensionOptions &options);
    ExtensionOptions options() const;

    // A warp menu entry was chosen (0 = the removal window): the warp tool takes it.
    void mnuWarp_Click(int index);

    // --- State the tools read and write -------------------------------------------------------------
    ExtensionSettings settings;
    IdleCount idle;
    int ScreenCenterX = 0; // twips
    int ScreenCenterY = 0;
    // Set by the progress window's cancel button; long runs look at it after each step.
    bool AbortRequested = false;

    QWidget *Picture1 = nullptr;
    QTimer *Timer1 = nullptr;
    QMenu *mnuDumy1 = nullptr;
    QList<QAction *> mnuWarp; // 0 = "ワープ登録削除", 1..WarpCount = the warp folders
    // The shortcut menu: register in Startup, or in Programs with or without a folder of its own.
    QMenu *dumy2 = nullptr;
    QAction *mnuLinkStartUp = nullptr;
    QMenu *dumy3 = nullptr;
    QAction *mnuLinkProgMaking = nullptr;
    QAction *mnuLinkProgNotMaking = nullptr;
    // The drag stock menu: list the held items, or let them go.
    QMenu *mnudumy3 = nullptr;
    QAction *mnuDragList = nullptr;
    QAction *mnuDragInfoFree = nullptr;

    QLabel *image(PaletteButton id) const { return m_images.at(id); }
    // The pressed image under a click button; nullptr when the button has none.
    QLabel *pressedImage(PaletteButton id) const;

    Platform &platform() { return m_platform; }
    PaletteCommands &commands() { return m_commands; }

    // Rebuilds mnuWarp from settings.WarpFolders.
    void rebuildWarpMenu();

  signals:
    // A warp menu entry was chosen (0 = the removal window).
    void warpMenuChosen(int index);

  protected:
    void createPopupMenus();
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void createButtons();
    void loadPalette();
    void layOut();
    void applyTimer(IdleCount::TimerAction action);
    void activatePalette();
    bool buttonEvent(PaletteButton id, QEvent *event);
    bool picture1Event(QEvent *event);

    Platform &m_platform;
    QString m_programDir;
    QString m_dataDir;
    PaletteCommands m_commands;
    std::map<PaletteButton, QLabel *> m_images;
    std::map<PaletteButton, QLabel *> m_pressedImages;
    std::optional<PaletteButton> m_pressedButton; // the click button held down
    std::vector<std::unique_ptr<PaletteTool>> m_tools;
    std::map<PaletteButton, PaletteTool *> m_toolByButton;
};

} // namespace zuno
