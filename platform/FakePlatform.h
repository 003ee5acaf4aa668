#pragma once
// The desktop for tests: message boxes, input boxes and save dialogs are answered from a script and
// recorded; sounds and hand-overs to the desktop (file manager, documents) are recorded only.
// Programs really start (tests check real child processes) and icons come from the real files.

#include "platform/QtPlatform.h"

#include <QMimeData>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zuno
{

class FakePlatform : public QtPlatform
{
  public:
    FakePlatform();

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
    // window's widgets or handlers) and returns its result. With none left the window is shown,
    // recorded and rejected, as if closed from its title bar.
    using DialogAnswer = std::function<int(QDialog &)>;
    std::deque<DialogAnswer> dialogAnswers;
    // A person choosing from a pop-up menu: returns the action to choose (nullptr = dismissed).
    // With none left the menu is dismissed. The chosen action is triggered as a real menu would.
    using MenuAnswer = std::function<QAction *(QMenu &)>;
    std::deque<MenuAnswer> menuAnswers;
    // What a drop target does with a drag: the action it takes (Qt::IgnoreAction = refused).
    Qt::DropAction dragResult = Qt::CopyAction;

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
    std::vector<QString> dialogTitles;  // window titles of the modal windows run, in order
    std::vector<QStringList> menuTexts; // texts of the pop-up menus' actions, one list per pop-up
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
    bool acquireSingleInstance(const QString &programName) override;
    QSize screenSizePixels() override { return screenSize; }
    double twipsPerPixelX() override { return twipsX; }
    double twipsPerPixelY() override { return twipsY; }

    // Texts of all recorded message boxes, in order.
    QStringList messageTexts() const;
};

} // namespace zuno
