/*
 * Reads and writes files of quoted value lines. The reader decodes the whole file once, splits it
 * into lines and hands them out in order through next, removing one pair of quotes; the writer
 * collects quoted CRLF-ended lines and passes the bytes to the atomic replace.
 */
#include "common/ValueLineFile.h"

#include "common/NarrowText.h"

#include <QFile>

namespace zuno
{

std::optional<ValueLineReader> ValueLineReader::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromBytes(bytes);
}

ValueLineReader ValueLineReader::fromBytes(const QByteArray &bytes)
{
    ValueLineReader reader;
    QString text = decodeNarrow(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    reader.m_lines = text.split(QLatin1Char('\n'));
    // The line end after the last value does not start another line.
    if (!reader.m_lines.isEmpty() && reader.m_lines.last().isEmpty())
        reader.m_lines.removeLast();
    return reader;
}

std::optional<QString> ValueLineReader::next()
{
    if (atEnd())
        return std::nullopt;
    QString line = m_lines.at(m_next++);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"')))
        return trimmed.mid(1, trimmed.size() - 2);
    // A line not enclosed in quotes is returned as it stands, untrimmed.
    return line;
}

void ValueLineWriter::add(const QString &value)
{
    m_bytes.append('"');
    m_bytes.append(encodeNarrow(value));
    m_bytes.append("\"\r\n");
}

ValueLineWriter::SaveResult ValueLineWriter::save(const QString &path) const
{
    return replaceFileAtomically(path, m_bytes);
}

} // namespace zuno
