#pragma once
// Value-line text files (zuno.prg, zunorun.ini, ZunoEx.ini, backup sets): one value per line, each
// written as a double quote, the text, a double quote, and CR LF.

#include "common/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuno
{

class ValueLineReader
{
  public:
    // Reads the whole file; nothing when it cannot be opened or read (missing, a folder, no access).
    static std::optional<ValueLineReader> open(const QString &path);
    static ValueLineReader fromBytes(const QByteArray &bytes);

    // True when every line has been read.
    bool atEnd() const { return m_next >= m_lines.size(); }
    // The next value with its quotes removed; nothing past the end of the file.
    std::optional<QString> next();
    qsizetype valueCount() const { return m_lines.size(); }

  private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

class ValueLineWriter
{
  public:
    void add(const QString &value);
    const QByteArray &bytes() const { return m_bytes; }

    using SaveResult = AtomicSaveResult;
    // Replaces the file atomically (common/AtomicFile.h): a failed save leaves the previous file whole.
    SaveResult save(const QString &path) const;

  private:
    QByteArray m_bytes;
};

} // namespace zuno
