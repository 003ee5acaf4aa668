#pragma once
// The desktop for tests: message boxes, input boxes and save dialogs are answered from a script and
// recorded; sounds and hand-overs to the desktop (file manager, documents) are recorded only.
// Programs really start (tests check real child processes) and icons come from the real files.

#include "platform/QtPlatform.h"

#include <deque>
#include <vector>

namespace zuno
{

class FakePlatform : public QtPlatform
{
  public:
    FakePlatform();

    struct Message {
        QString text;
        int style = 0;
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
    std::deque<int> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> saveDialogAnswers;

    std::vector<Message> messages;
    std::vector<QString> inputPrompts;
    std::vector<QString> saveDialogTitles;
    std::vector<QString> sounds;
    std::vector<Start> starts;
    std::vector<QString> desktopOpens;

    bool desktopOpenSucceeds = true;
    bool otherInstanceRunning = false;
    QSize screenSize{1280, 1024};
    double twipsX = 15.0;
    double twipsY = 15.0;

    int messageBox(const QString &text, int style, const QString &title = QString()) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = QString()) override;
    QString saveFileDialog(const QString &title, const QString &initialPath, const QString &filter) override;
    void playSound(const QString &wavPath) override;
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
