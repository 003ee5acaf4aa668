#pragma once
// Programs for start tests: small shell scripts that record, each in a file of its own, the folder
// they were started in and every argument they got.

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// Readable QStrings in test failure output.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace zuno::test
{

struct StartRecord {
    QString program; // the name the script was written under
    QString folder;  // its working folder (canonical)
    QStringList arguments;
};

class StartRecorder
{
  public:
    // Records land in `recordFolder`, which must exist.
    explicit StartRecorder(QString recordFolder);

    // Writes an executable recording script `name` into `folder`; returns its path.
    QString writeScript(const QString &folder, const QString &name) const;
    // Writes a desktop entry `name` into `folder` with the given Exec line (and further key lines, each
    // ending in a line break); returns its path.
    static QString writeDesktopFile(const QString &folder, const QString &name, const QString &exec,
                                    const QString &moreLines = QString());

    // Every record so far.
    std::vector<StartRecord> records() const;
    // Waits (up to 20 seconds) until at least `count` records exist, and returns them.
    std::vector<StartRecord> waitForRecords(size_t count) const;
    // Expects one process per document, each started in `folder` with that document as its only
    // argument (in any order). Use inside ASSERT_NO_FATAL_FAILURE.
    void expectOneProcessPerDocument(const QStringList &documents, const QString &folder) const;

  private:
    QString m_recordFolder;
};

// The canonical form of a folder path, for comparing with what a started process reports.
QString canonical(const QString &path);

} // namespace zuno::test
