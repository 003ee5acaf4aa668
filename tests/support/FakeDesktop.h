#pragma once
// The desktop for tests of widget-free code: every answer a person would give comes from a script,
// everything a person would see or hear is recorded, and nothing really happens: no box opens, no
// sound plays, no program starts. It uses no widget, so a core test program that links it links no
// Qt Widgets. FakePlatform adds what is needed to run our windows.

#include "platform/Platform.h"

#include <QMimeData>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zuno
{

class FakeDesktop : public Platform
{
  public:
    struct Message {
        QString text;
        MsgStyle style = MsgStyle::Ok;
        QString title;
    };
    struct Start {
        QString program;
        QStringList arguments;
        QString workingDirectory;
        bool started = false;
    };

    // Scripted answers, taken in order. With none left a box gets its first button's answer
    // (OK or Yes), an input box is cancelled and a save dialog is cancelled.
    std::deque<MsgAnswer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> saveDialogAnswers;
    // A person working one of our modal windows: fills it in, presses its buttons (through the
    // window's widgets or handlers) and returns its result. With none left the window is rejected,
    // as if closed from its title bar.
    using DialogAnswer = std::function<int(QDialog &)>;
    std::deque<DialogAnswer> dialogAnswers;
    // A person choosing from a pop-up menu: returns the action to choose (nullptr = dismissed).
    // With none left the menu is dismissed. The chosen action is triggered as a real menu would.
    using MenuAnswer = std::function<QAction *(QMenu &)>;
    std::deque<MenuAnswer> menuAnswers;
    // What a drop target does with a drag: the action it takes (Qt::IgnoreAction = refused).
    Qt::DropAction dragResult = Qt::CopyAction;
    // Whether a start succeeds, taken in order; with none left every start succeeds.
    std::deque<bool> startResults;
    // The icon the desktop shows for a file; none for files not named here.
    std::map<QString, QIcon> fileIcons;

    std::vector<Message> messages;
    std::vector<QString> inputPrompts;
    std::vector<QString> inputTitles;   // each input box's title, in order
    std::vector<QString> inputDefaults; // each input box's default text, in order
    std::vector<QString> saveDialogTitles;
    std::vector<QString> saveDialogInitialPaths; // the preset path of each save dialog, in order
    std::vector<QString> sounds;
    int beeps = 0;
    std::vector<Start> starts;
    std::vector<QString> desktopOpens;
    struct Drag {
        std::unique_ptr<QMimeData> data; // a copy of what the drag carried
        Qt::DropActions supported;
        Qt::DropAction preferred = Qt::IgnoreAction;
    };
    std::vector<Drag> drags;

    bool desktopOpenSucceeds = true;
    bool otherInstanceRunning = false;
    QSize screenSize{1280, 1024};
    double twipsX = 15.0;
    double twipsY = 15.0;

    MsgAnswer messageBox(const QString &text, MsgStyle style, const QString &title = QString()) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = QString()) override;
    QString saveFileDialog(const QString &title, const QString &initialPath, const QString &filter) override;
    int execDialog(QDialog &dialog) override;
    QAction *popupMenu(QMenu &menu, const QPoint &globalPos) override;
    Qt::DropAction runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred) override;
    void playSound(const QString &wavPath) override;
    void beep() override { ++beeps; }
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory) override;
    bool openWithDesktop(const QString &pathOrUrl) override;
    QIcon fileIcon(const QString &path) override;
    bool acquireSingleInstance(const QString &programName) override;
    QSize screenSizePixels() override { return screenSize; }
    double twipsPerPixelX() override { return twipsX; }
    double twipsPerPixelY() override { return twipsY; }

    // Texts of all recorded message boxes, in order.
    QStringList messageTexts() const;

  protected:
    // The next scripted start result (true when none is left).
    bool nextStartResult();
};

} // namespace zuno
