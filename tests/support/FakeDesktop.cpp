/*
 * Implements the scripted desktop by pairing a record vector with an answer deque for each kind of
 * prompt. Each prompt first records what it was given, then takes the front of its deque and pops
 * it, so answers are used in order. An empty deque gives a fixed fallback: the first button, a
 * cancel, a reject or a dismissal. Sounds, program starts and desktop opens only record, and they
 * return the value of a public field. Icons and the single-instance check only read fields.
 */
#include "support/FakeDesktop.h"

#include <QAction>
#include <QDrag>

namespace zuno
{

MsgAnswer FakeDesktop::messageBox(const QString &text, MsgStyle style, const QString &title)
{
    // The box is recorded before any answer is taken, so it still shows in messages after the
    // script has run out.
    messages.push_back({text, style, title});
    if (!messageAnswers.empty()) {
        const MsgAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // With no scripted answer, a style whose buttons are YesNo gets Yes and every other style gets
    // Ok.
    return buttonsOf(style) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::optional<QString> FakeDesktop::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    inputPrompts.push_back(prompt);
    inputTitles.push_back(title);
    inputDefaults.push_back(defaultText);
    if (inputAnswers.empty())
        return std::nullopt;
    // A scripted std::nullopt cancels this box even while more answers are queued.
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QString FakeDesktop::saveFileDialog(const QString &title, const QString &initialPath, const QString &)
{
    saveDialogTitles.push_back(title);
    saveDialogInitialPaths.push_back(initialPath);
    if (saveDialogAnswers.empty())
        return QString();
    QString answer = saveDialogAnswers.front();
    saveDialogAnswers.pop_front();
    return answer;
}

int FakeDesktop::execDialog(QDialog &dialog)
{
    if (dialogAnswers.empty())
        return 0; // QDialog::Rejected
    // The answer is taken off the deque before it runs, so a modal window it opens from inside
    // gets the next scripted answer rather than this one.
    DialogAnswer answer = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    return answer(dialog);
}

QAction *FakeDesktop::popupMenu(QMenu &menu, const QPoint &)
{
    if (menuAnswers.empty())
        return nullptr;
    // As with dialogs, the answer is removed first, because the triggered action's slots may open
    // another menu.
    MenuAnswer answer = std::move(menuAnswers.front());
    menuAnswers.pop_front();
    // Triggering here runs the action's connected slots before popupMenu returns, as a real menu
    // would.
    QAction *chosen = answer(menu);
    if (chosen)
        chosen->trigger();
    return chosen;
}

Qt::DropAction FakeDesktop::runDrag(QDrag &drag, Qt::DropActions supported, Qt::DropAction preferred)
{
    // The bytes of each format are copied into a QMimeData owned by the record, so the record
    // keeps them after the QDrag is gone; a drag without data records an empty copy.
    auto copy = std::make_unique<QMimeData>();
    if (const QMimeData *data = drag.mimeData()) {
        for (const QString &format : data->formats())
            copy->setData(format, data->data(format));
    }
    drags.push_back({std::move(copy), supported, preferred});
    return dragResult;
}

void FakeDesktop::playSound(const QString &wavPath)
{
    sounds.push_back(wavPath);
}

bool FakeDesktop::nextStartResult()
{
    if (startResults.empty())
        return true;
    const bool result = startResults.front();
    startResults.pop_front();
    return result;
}

bool FakeDesktop::startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    // The result is taken first so that the record holds the same value the caller receives.
    const bool started = nextStartResult();
    starts.push_back({program, arguments, workingDirectory, started});
    return started;
}

bool FakeDesktop::openWithDesktop(const QString &pathOrUrl)
{
    desktopOpens.push_back(pathOrUrl);
    return desktopOpenSucceeds;
}

QIcon FakeDesktop::fileIcon(const QString &path)
{
    const auto found = fileIcons.find(path);
    // A path not in fileIcons gets a null QIcon.
    return found == fileIcons.end() ? QIcon() : found->second;
}

bool FakeDesktop::acquireSingleInstance(const QString &)
{
    // The program name is ignored; only the otherInstanceRunning flag decides.
    return !otherInstanceRunning;
}

QStringList FakeDesktop::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts.append(m.text);
    return texts;
}

} // namespace zuno
