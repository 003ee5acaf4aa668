/*
 * Provides shell scripts that stand in for programs, and reads back what they record. Each script
 * writes the program name, its physical working folder and each argument into a hidden .rec.<pid>
 * file, then renames it to rec.<pid>. records() lists only rec.*, so it never reads a file that is
 * still being written. waitForRecords polls records() until enough have appeared.
 * expectOneProcessPerDocument builds on it to check a launch of documents. Records are named by
 * the shell's process id, so their order follows the names and not the order of the starts.
 */
#include "support/StartRecorder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace zuno::test
{

StartRecorder::StartRecorder(QString recordFolder) : m_recordFolder(std::move(recordFolder)) {}

// Falls back to the path as given when canonicalFilePath() is empty, for example when the path
// does not exist.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

// Wraps the text in single quotes and turns each embedded quote into '\'' (close the quote, add an
// escaped quote, reopen). For example, it's becomes 'it'\''s'.
static QString shellQuote(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString StartRecorder::writeScript(const QString &folder, const QString &name) const
{
    // An existing file with this name is truncated and rewritten.
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Written to a temporary name and renamed, so a record is never read half-written.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "dir=%1\n"
                                          "tmp=\"$dir/.rec.$$\"\n"
                                          "{ printf 'program=%s\\n' %2; printf 'folder=%s\\n' \"$(pwd -P)\";\n"
                                          "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; } > \"$tmp\"\n"
                                          "mv \"$tmp\" \"$dir/rec.$$\"\n")
                               .arg(shellQuote(m_recordFolder), shellQuote(name));
    // The program line records the name passed in, not $0. The folder line uses pwd -P, so
    // symbolic links are resolved and the value compares equal to canonical().
    file.write(script.toUtf8());
    file.close();
    // The permissions are set after close(); the owner and group may execute, and others get no
    // rights.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    return path;
}

QString StartRecorder::writeDesktopFile(const QString &folder, const QString &name, const QString &exec,
                                        const QString &moreLines)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The Exec value and moreLines are inserted verbatim, so moreLines must already end each key
    // line with a line break.
    file.write(
        (QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=%1\n").arg(exec) + moreLines).toUtf8());
    return path;
}

std::vector<StartRecord> StartRecorder::records() const
{
    std::vector<StartRecord> result;
    // Sorted by name, which is the pid as text, so ":rec.100" comes before "rec.99"; callers that
    // care about order must sort.
    const QStringList files = QDir(m_recordFolder).entryList({QStringLiteral("rec.*")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(m_recordFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        StartRecord record;
        // Empty lines and lines without a known prefix are skipped. A record missing a line keeps
        // that field empty.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("program=")))
                record.program = line.mid(8);
            else if (line.startsWith(QLatin1String("folder=")))
                record.folder = line.mid(7);
            else if (line.startsWith(QLatin1String("arg=")))
                record.arguments.append(line.mid(4));
        }
        result.push_back(record);
    }
    return result;
}

std::vector<StartRecord> StartRecorder::waitForRecords(size_t count) const
{
    // The wait lasts at most 20 s and polls every 10 ms. It returns whatever exists at the end,
    // which may be fewer than count, or more when extra starts happened.
    QDeadlineTimer deadline(20000);
    std::vector<StartRecord> found = records();
    while (found.size() < count && !deadline.hasExpired()) {
        QThread::msleep(10);
        found = records();
    }
    return found;
}

void StartRecorder::expectOneProcessPerDocument(const QStringList &documents, const QString &folder) const
{
    // If the wait ends short, or more processes started than there are documents, the size
    // assertion fails; a second launch of one document therefore shows up.
    const std::vector<StartRecord> found = waitForRecords(static_cast<size_t>(documents.size()));
    ASSERT_EQ(found.size(), static_cast<size_t>(documents.size()));
    QStringList seen;
    for (const StartRecord &r : found) {
        // Each process must have got exactly one argument; the canonical folder comparison matches
        // the pwd -P value the script wrote.
        ASSERT_EQ(r.arguments.size(), 1);
        seen << r.arguments[0];
        EXPECT_EQ(r.folder, canonical(folder));
    }
    // Both lists are sorted, so the comparison ignores the pid-based order of the records.
    seen.sort();
    QStringList expected = documents;
    expected.sort();
    EXPECT_EQ(seen, expected);
}

} // namespace zuno::test
