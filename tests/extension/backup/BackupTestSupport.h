#pragma once
// Real folders and files for the backup tests: trees with chosen modes and times, a comparison of
// two trees (kind, bytes, permission bits, modification time, link targets), a scripted view of a
// run, and a child process whose file size limit makes writes fail as on a full disk.

#include "extension/backup/core/BackupRunView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Readable failures: gtest prints QStrings as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zuno::test
{

inline QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes a file with its folders, mode and modification time (seconds + nanoseconds).
inline void writeFile(const QString &path, const QByteArray &content, mode_t mode = 0644, time_t mtime = 1500000000,
                      long nsec = 123456789)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
    file.close();
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
    const struct timespec times[2] = {{mtime, nsec}, {mtime, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, native(path).constData(), times, 0), 0);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// One line per item below `root`, sorted: relative path (its bytes, percent-encoded, so that names
// that are not UTF-8 compare exactly), kind, and for files a hash of the bytes, mode and mtime; for
// links the target. Two trees are equal when their descriptions are.
inline QStringList describeTree(const QString &root)
{
    QStringList lines;
    std::function<void(const QByteArray &)> walk = [&](const QByteArray &rel) {
        const QByteArray folder = rel.isEmpty() ? native(root) : native(root) + '/' + rel;
        DIR *dir = ::opendir(folder.constData());
        if (!dir)
            return;
        QList<QByteArray> names;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
        for (const QByteArray &name : names) {
            const QByteArray itemRel = rel.isEmpty() ? name : rel + '/' + name;
            const QByteArray path = native(root) + '/' + itemRel;
            const QString shown = QString::fromLatin1(itemRel.toPercentEncoding("/"));
            struct stat st;
            ::lstat(path.constData(), &st);
            if (S_ISLNK(st.st_mode)) {
                char target[4096] = {};
                const ssize_t length = ::readlink(path.constData(), target, sizeof target - 1);
                lines << shown + QStringLiteral(" link ") + QString::fromUtf8(target, length < 0 ? 0 : length);
            } else if (S_ISDIR(st.st_mode)) {
                lines << shown + QStringLiteral(" folder");
                walk(itemRel);
            } else if (!S_ISREG(st.st_mode)) {
                lines << shown + QStringLiteral(" special");
            } else {
                QByteArray content;
                const int fd = ::open(path.constData(), O_RDONLY);
                char buffer[65536];
                for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
                    content.append(buffer, got);
                if (fd >= 0)
                    ::close(fd);
                lines << QStringLiteral("%1 file %2 mode %3 mtime %4.%5")
                             .arg(shown, QString::fromLatin1(
                                             QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()))
                             .arg(st.st_mode & 07777, 0, 8)
                             .arg(st.st_mtim.tv_sec)
                             .arg(st.st_mtim.tv_nsec);
            }
        }
    };
    walk(QByteArray());
    lines.sort();
    return lines;
}

// Leftovers of copies: temporary files that a failed or cancelled copy must not leave.
inline QStringList temporaryFiles(const QString &root)
{
    QStringList found;
    for (const QString &line : describeTree(root)) {
        if (line.contains(QLatin1String(".zuno-")))
            found << line;
    }
    return found;
}

// Runs `work` in a child process whose files cannot grow beyond `limitBytes` (writes then fail with
// EFBIG, as on a full disk) and returns the child's exit code.
inline int runWithFileSizeLimit(rlim_t limitBytes, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A run's view that records what a person would see, in order, and answers from a script.
class ScriptedView : public BackupRunView
{
  public:
    explicit ScriptedView(BackupRunFlags flags) : m_flags(flags) {}

    QStringList log; // "minimise", "restore", "progress", "unload", "events", "message <style> <text>", ...
    std::deque<MsgAnswer> messageAnswers;
    std::deque<int> confirmAnswers; // 1 overwrite, 2 keep, -1 stop everything (the window's buttons)
    QStringList confirmed;          // destination names shown in the confirmation window
    QStringList messages;           // message texts only
    std::function<void()> onKeepResponsive;
    std::function<void()> onEvents;
    int keepResponsiveCalls = 0;

    void minimiseWindow() override { log << QStringLiteral("minimise"); }
    void restoreWindow() override { log << QStringLiteral("restore"); }
    MsgAnswer messageBox(const QString &text, MsgStyle style) override
    {
        log << QStringLiteral("message %1 %2").arg(styleCode(style)).arg(text);
        messages << text;
        if (messageAnswers.empty())
            return buttonsOf(style) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        const MsgAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    void showProgress() override { log << QStringLiteral("progress"); }
    void setProgress(const QString &caption, const QString &fileName) override
    {
        log << QStringLiteral("caption ") + caption + QStringLiteral(" | ") + fileName;
    }
    void unloadProgress() override { log << QStringLiteral("unload"); }
    void letEventsRun() override
    {
        log << QStringLiteral("events");
        if (onEvents)
            onEvents();
    }
    void keepResponsive() override
    {
        ++keepResponsiveCalls;
        if (onKeepResponsive)
            onKeepResponsive();
    }
    void confirmOverwrite(const OverwriteQuestion &question) override
    {
        confirmed << question.destName;
        log << QStringLiteral("confirm ") + question.destName;
        EXPECT_FALSE(confirmAnswers.empty()) << "unexpected question for " << question.destName.toStdString();
        const int answer = confirmAnswers.empty() ? 2 : confirmAnswers.front();
        if (!confirmAnswers.empty())
            confirmAnswers.pop_front();
        m_flags.OverwriteAnswer = answer;
        if (answer == -1)
            m_flags.CopyCancelled = true;
    }

  private:
    BackupRunFlags m_flags;
};

} // namespace zuno::test
