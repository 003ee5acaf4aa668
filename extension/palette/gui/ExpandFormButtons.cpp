// The palette's common button behaviour and the buttons' own handlers.
#include "extension/palette/gui/ExpandForm.h"

#include "extension/palette/gui/FileDrag.h"
#include "extension/palette/gui/ZunoExOpton.h"
#include "platform/Platform.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace zuno
{

static QString commandSound()
{
    return QStringLiteral("kinou.wav");
}

void ExpandForm::Form_MouseMove()
{
    // Moving off the buttons restores the resting caption, and moving over the window or Picture1
    // always counts as activity.
    setWindowTitle(RestingCaption);
    idle.mouseActivity();
}

void ExpandForm::Picture1_MouseMove()
{
    setWindowTitle(RestingCaption);
    idle.mouseActivity();
}

void ExpandForm::button_MouseMove(PaletteButton id)
{
    // Sysinfo and DragStockP have resetsIdle false: hovering them changes the caption but not the
    // idle count.
    const PaletteButtonInfo &info = paletteButton(id);
    setWindowTitle(info.hoverCaption);
    if (info.resetsIdle)
        idle.mouseActivity();
}

void ExpandForm::button_MouseDown(PaletteButton id)
{
    // Only click buttons take the pressed look; a tool may still have handled the press first in
    // buttonEvent.
    if (!paletteButton(id).isClick)
        return;
    if (id == PaletteButton::Sysinfo)
        idle.mouseActivity(); // moving over it does not count, pressing it does
    // Remembered so that mouseReleaseEvent and eventFilter deliver the release to this button even
    // when it lands elsewhere.
    m_pressedButton = id;
    // The pressed picture is raised over the button rather than the button hidden: the button keeps
    // the mouse grab, so the release comes back to it.
    if (QLabel *pressed = pressedImage(id))
        pressed->raise();
}

void ExpandForm::button_MouseUp(PaletteButton id)
{
    if (!paletteButton(id).isClick)
        return;
    // Cleared first, so a later release cannot fire the click a second time.
    m_pressedButton.reset();
    if (QLabel *pressed = pressedImage(id))
        pressed->stackUnder(image(id));
    // The sound comes before the action, and only with sound on.
    SoundPlay(programFile(commandSound()));
    // An attached tool takes the click instead; backup has no case below, so without a tool it
    // only plays the sound.
    if (PaletteTool *owner = tool(id)) {
        owner->click(id);
        return;
    }
    switch (id) {
    case PaletteButton::ranch:
        ranch_Click();
        break;
    case PaletteButton::Sysinfo:
        Sysinfo_Click();
        break;
    case PaletteButton::Warp:
        Warp_Click();
        break;
    case PaletteButton::MyOption:
        MyOption_Click();
        break;
    case PaletteButton::Myhelp:
        Myhelp_Click();
        break;
    default:
        break;
    }
}

void ExpandForm::activatePalette()
{
    show();
    raise();
    activateWindow();
}

void ExpandForm::button_OLEDragEnter(PaletteButton id)
{
    // DragStockP accepts drops but is excluded here, so a drag over the loaded stock does not
    // activate the window.
    if (activatesOnDragEnter(id))
        activatePalette();
}

void ExpandForm::Picture1_OLEDragEnter()
{
    activatePalette();
}

void ExpandForm::button_OLEDragDrop(PaletteButton id, const QStringList &paths)
{
    if (PaletteTool *owner = tool(id))
        owner->drop(id, paths);
}

// --- Click actions --------------------------------------------------------------------------------

void ExpandForm::ranch_Click()
{
    m_commands.startLauncher();
}

void ExpandForm::Sysinfo_Click()
{
    m_commands.StartSysInfo();
}

void ExpandForm::Warp_Click()
{
    // The menu opens at the mouse position, not at the button.
    m_platform.popupMenu(*mnuDumy1, QCursor::pos());
}

void ExpandForm::Myhelp_Click()
{
    m_commands.openHelp();
}

ExtensionOptions ExpandForm::options() const
{
    return {settings.SoundOn, settings.AlwaysOnTop, settings.AutoMinimizeMinutes};
}

void ExpandForm::MyOption_Click()
{
    // Same stop and re-arm pair as stopIdleTimer and rearmIdleTimer, around the dialog's life.
    applyTimer(idle.dialogOpening(settings.AutoMinimizeMinutes));
    {
        ZunoExOpton dialog(options(), this, m_platform.twipsPerPixelX(), m_platform.twipsPerPixelY());
        // A cancelled box, or an accepted one without chosen options, changes nothing.
        if (m_platform.execDialog(dialog) == QDialog::Accepted && dialog.chosenOptions())
            applyOptions(*dialog.chosenOptions());
    }
    applyTimer(idle.dialogClosed(settings.AutoMinimizeMinutes));
}

void ExpandForm::applyOptions(const ExtensionOptions &chosen)
{
    settings.SoundOn = chosen.SoundOn;
    settings.AlwaysOnTop = chosen.AlwaysOnTop;
    settings.AutoMinimizeMinutes = chosen.AutoMinimizeMinutes;
    // reloadPalette saves ZunoEx.ini and loads it back, so the new values reach the file and take
    // effect, such as the stay-on-top flag.
    reloadPalette();
}

// --- Qt events to the handlers --------------------------------------------------------------------

static QStringList droppedPaths(const QMimeData *mime)
{
    QStringList paths;
    // No mime data gives an empty list, which button_Drop treats as no drop.
    if (!mime)
        return paths;
    for (const QUrl &url : mime->urls()) {
        // Only local files are kept: a drag carrying only web links yields an empty list and is
        // refused.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

bool ExpandForm::button_Drop(PaletteButton id, const QMimeData *mime)
{
    if (!paletteButton(id).acceptsDrop)
        return false;
    const QStringList paths = droppedPaths(mime);
    if (paths.isEmpty())
        return false;
    button_OLEDragDrop(id, paths);
    return true;
}

void ExpandForm::mouseMoveEvent(QMouseEvent *event)
{
    Form_MouseMove();
    event->accept();
}

void ExpandForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressedButton)
        button_MouseUp(*m_pressedButton);
    event->accept();
}

bool ExpandForm::picture1Event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        Picture1_MouseMove();
        return true;
    case QEvent::DragEnter:
        // Activation only: Picture1 itself takes no drop.
        Picture1_OLEDragEnter();
        // Ignored so the drag is not accepted here, while returning true keeps Picture1's own
        // handling out.
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool ExpandForm::buttonEvent(PaletteButton id, QEvent *event)
{
    // The tool sees each event on its button first; when it returns true the common behaviour
    // below is skipped.
    if (PaletteTool *owner = tool(id); owner && owner->buttonEvent(id, event))
        return true;
    switch (event->type()) {
    case QEvent::MouseMove:
        button_MouseMove(id);
        return true;
    case QEvent::MouseButtonPress:
        button_MouseDown(id);
        return true;
    case QEvent::DragEnter:
        button_OLEDragEnter(id);
        // Activation comes first; the drag is then answered with the button's acceptsDrop flag.
        answerFileDrag(static_cast<QDragEnterEvent *>(event), paletteButton(id).acceptsDrop);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (button_Drop(id, drop->mimeData()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}

bool ExpandForm::eventFilter(QObject *watched, QEvent *event)
{
    // The release belongs to the button that was pressed, wherever the mouse is by then.
    if (event->type() == QEvent::MouseButtonRelease && m_pressedButton) {
        // Checked before any widget test, so the held button gets the release whichever watched
        // widget received it.
        button_MouseUp(*m_pressedButton);
        return true;
    }
    if (watched == Picture1)
        return picture1Event(event) || QWidget::eventFilter(watched, event);
    for (const auto &[id, label] : m_images) {
        if (watched == label)
            return buttonEvent(id, event) || QWidget::eventFilter(watched, event);
    }
    // Pressed images only answer mouse moves, with their button's hover caption; their other
    // events go to QWidget.
    for (const auto &[id, pressed] : m_pressedImages) {
        if (watched == pressed && event->type() == QEvent::MouseMove) {
            button_MouseMove(id);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zuno
