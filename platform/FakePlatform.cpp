#include "platform/FakePlatform.h"

namespace zuno
{

FakePlatform::FakePlatform() : QtPlatform(QStringLiteral("test")) {}

int FakePlatform::messageBox(const QString &text, int style, const QString &title)
{
    messages.push_back({text, style, title});
    if (!messageAnswers.empty()) {
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    return (style & 7) == 4 || (style & 7) == 3 ? MsgAnswer::Yes : MsgAnswer::Ok;
}

std::optional<QString> FakePlatform::inputBox(const QString &prompt, const QString &, const QString &)
{
    inputPrompts.push_back(prompt);
    if (inputAnswers.empty())
        return std::nullopt;
    std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QString FakePlatform::saveFileDialog(const QString &title, const QString &, const QString &)
{
    saveDialogTitles.push_back(title);
    if (saveDialogAnswers.empty())
        return QString();
    QString answer = saveDialogAnswers.front();
    saveDialogAnswers.pop_front();
    return answer;
}

void FakePlatform::playSound(const QString &wavPath)
{
    sounds.push_back(wavPath);
}

bool FakePlatform::startProgram(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    const bool started = QtPlatform::startProgram(program, arguments, workingDirectory);
    starts.push_back({program, arguments, workingDirectory, started});
    return started;
}

bool FakePlatform::openWithDesktop(const QString &pathOrUrl)
{
    desktopOpens.push_back(pathOrUrl);
    return desktopOpenSucceeds;
}

bool FakePlatform::acquireSingleInstance(const QString &)
{
    return !otherInstanceRunning;
}

QStringList FakePlatform::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts.append(m.text);
    return texts;
}

} // namespace zuno
