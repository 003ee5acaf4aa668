#include "common/DesktopEntry.h"

#include "common/NarrowText.h"

#include <QFile>

namespace zuno
{

bool isDesktopFileName(const QString &path)
{
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

std::optional<DesktopEntry> DesktopEntry::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = decodeNarrow(file.read(1 << 20));
    if (!text.contains(QLatin1String("[Desktop Entry]")))
        return std::nullopt;
    return parse(text);
}

static QString unescapeValue(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out.append(c);
            continue;
        }
        const QChar n = raw.at(++i);
        switch (n.unicode()) {
        case 's':
            out.append(QLatin1Char(' '));
            break;
        case 'n':
            out.append(QLatin1Char('\n'));
            break;
        case 't':
            out.append(QLatin1Char('\t'));
            break;
        case 'r':
            out.append(QLatin1Char('\r'));
            break;
        case '\\':
            out.append(QLatin1Char('\\'));
            break;
        default:
            out.append(QLatin1Char('\\')).append(n);
            break;
        }
    }
    return out;
}

DesktopEntry DesktopEntry::parse(const QString &text)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!entry.m_values.contains(key))
            entry.m_values.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
    }
    return entry;
}

std::optional<QStringList> DesktopEntry::splitExec(const QString &exec)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool haveArg = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current.append(exec.at(++i));
            } else {
                current.append(c);
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            haveArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (haveArg)
                args.append(current);
            current.clear();
            haveArg = false;
        } else {
            current.append(c);
            haveArg = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (haveArg)
        args.append(current);
    return args;
}

QStringList DesktopEntry::commandLine(const QStringList &documents) const
{
    const std::optional<QStringList> split = splitExec(exec());
    if (!split || split->isEmpty())
        return {};
    QStringList result;
    for (const QString &arg : *split) {
        if (arg == QLatin1String("%f") || arg == QLatin1String("%u")) {
            if (!documents.isEmpty())
                result.append(documents.first());
        } else if (arg == QLatin1String("%F") || arg == QLatin1String("%U")) {
            result.append(documents);
        } else if (arg.size() == 2 && arg.startsWith(QLatin1Char('%'))) {
            // %i, %c, %k and deprecated codes carry nothing we start with.
        } else {
            QString expanded = arg;
            expanded.replace(QLatin1String("%%"), QLatin1String("%"));
            result.append(expanded);
        }
    }
    return result;
}

} // namespace zuno
