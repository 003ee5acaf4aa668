/*
 * Reads a freedesktop desktop file into a key-value table and turns its Exec line into a program
 * and its arguments. load reads the file, decodes it as UTF-8 or CP932 and passes the text to
 * parse, which keeps only the [Desktop Entry] group with its escapes undone. commandLine splits
 * Exec with splitExec and fills in the field codes of each argument through expandArgument, which
 * may call localizedName, icon and the loaded path. inTerminal wraps a finished command for a
 * terminal program found on the PATH.
 */
#include "common/DesktopEntry.h"

#include "common/NarrowText.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    // Only the first 1 << 20 bytes (1 MiB) are read, so a longer file is parsed from that prefix.
    // The group test is a plain substring match; parse still decides which lines belong to the
    // group.
    const QString text = decodeNarrow(file.read(1 << 20));
    if (!text.contains(QLatin1String("[Desktop Entry]")))
        return std::nullopt;
    DesktopEntry entry = parse(text);
    entry.m_path = QFileInfo(path).absoluteFilePath();
    return entry;
}

// Undoes \s, \n, \t, \r and \\. Any other escape keeps its backslash, so "a\;b" stays "a\;b", and
// a lone backslash at the end is copied as it is.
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
        // Trimming each line first drops indentation and the CR of CRLF files.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Every group header switches the state, so keys under a later header such as [Desktop
            // Action x] are skipped until another [Desktop Entry] header.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 skips lines without "=" and lines that start with "=", whose key would be empty.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The first occurrence of a key wins; a repeat later in the group is ignored.
        if (!entry.m_values.contains(key))
            entry.m_values.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
    }
    return entry;
}

// Outside quotes, blanks and tabs separate arguments and every other character, backslash
// included, is literal. Inside quotes a backslash takes the next character as it is. haveArg lets
// a quoted empty string count: 'a "" b' gives ["a", "", "b"].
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
    // An unclosed quote rejects the whole line, so commandLine gives an empty list.
    if (inQuotes)
        return std::nullopt;
    if (haveArg)
        args.append(current);
    return args;
}

QString DesktopEntry::localizedName() const
{
    QString locale;
    // The first non-empty variable of the three wins.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding plays no part in the match.
    QString modifier;
    // Example: "de_DE.UTF-8@euro" gives locale "de_DE", modifier "@euro" and lang "de", so the
    // keys tried are de_DE@euro, de_DE, de@euro, then de.
    if (const qsizetype at = locale.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = locale.mid(at);
        locale.truncate(at);
    }
    if (const qsizetype dot = locale.indexOf(QLatin1Char('.')); dot >= 0)
        locale.truncate(dot);
    const QString lang = locale.section(QLatin1Char('_'), 0, 0);
    QStringList keys;
    if (!modifier.isEmpty())
        keys << locale + modifier;
    keys << locale;
    if (!modifier.isEmpty())
        keys << lang + modifier;
    keys << lang;
    for (const QString &key : keys) {
        // An empty key comes from no locale variable being set; C and POSIX name no language.
        if (key.isEmpty() || key == QLatin1String("C") || key == QLatin1String("POSIX"))
            continue;
        const QString translated = value(QStringLiteral("Name[%1]").arg(key));
        if (!translated.isEmpty())
            return translated;
    }
    return name();
}

bool DesktopEntry::runsInTerminal() const
{
    // Only the exact text "true" after trimming counts; "True" or "1" do not.
    return value(QStringLiteral("Terminal")).trimmed() == QLatin1String("true");
}

static bool isFileCode(QChar code)
{
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u') || code == QLatin1Char('U');
}

bool DesktopEntry::takesDocuments() const
{
    const QString line = exec();
    // A "%" as the last character is not a code.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('%'))
            continue;
        if (isFileCode(line.at(i + 1)))
            return true;
        // Skipping the code's character keeps "%%f" from being read as %f.
        ++i; // "%%" and the other codes
    }
    return false;
}

// A file code with no documents sets dropArgument instead of leaving an empty piece, so
// "--file=%f" without documents disappears from the command line. A "%" at the end of the argument
// is kept.
QString DesktopEntry::expandArgument(const QString &argument, const QStringList &documents, bool &dropArgument) const
{
    QString out;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c != QLatin1Char('%') || i + 1 >= argument.size()) {
            out.append(c);
            continue;
        }
        const QChar code = argument.at(++i);
        if (code == QLatin1Char('%')) {
            out.append(QLatin1Char('%'));
        } else if (isFileCode(code)) {
            if (documents.isEmpty())
                dropArgument = true;
            else
                out.append(documents.first());
        } else if (code == QLatin1Char('i')) {
            out.append(icon());
        } else if (code == QLatin1Char('c')) {
            out.append(localizedName());
        } else if (code == QLatin1Char('k')) {
            out.append(m_path);
        }
        // %d %D %n %N %v %m are deprecated and give nothing, as does an unknown code.
    }
    return out;
}

QStringList DesktopEntry::commandLine(const QStringList &documents) const
{
    const std::optional<QStringList> split = splitExec(exec());
    if (!split || split->isEmpty())
        return {};
    QStringList result;
    for (const QString &arg : *split) {
        // Codes that stand alone may give any number of arguments.
        if (arg == QLatin1String("%F") || arg == QLatin1String("%U")) {
            result.append(documents);
            continue;
        }
        if (arg == QLatin1String("%i")) {
            if (!icon().isEmpty())
                result << QStringLiteral("--icon") << icon();
            continue;
        }
        bool drop = false;
        const QString expanded = expandArgument(arg, documents, drop);
        // An argument made of one code such as "%c" or "%d" is dropped when it expands to nothing,
        // instead of giving an empty argument; "%%" always gives "%". "x%c" with no name still
        // gives "x".
        const bool onlyCodes = arg.size() == 2 && arg.startsWith(QLatin1Char('%')) && arg != QLatin1String("%%");
        if (drop || (onlyCodes && expanded.isEmpty()))
            continue;
        result.append(expanded);
    }
    return result;
}

QStringList DesktopEntry::inTerminal(const QStringList &command)
{
    QStringList terminal;
    // $TERMINAL is split by the Exec quoting rules, so it may carry its own options; its first
    // word must be found as an executable, otherwise the fallbacks are tried.
    const std::optional<QStringList> chosen = splitExec(qEnvironmentVariable("TERMINAL").trimmed());
    if (chosen && !chosen->isEmpty()) {
        const QString program = QStandardPaths::findExecutable(chosen->first());
        if (!program.isEmpty())
            terminal = QStringList{program} + chosen->mid(1);
    }
    for (const char *name : {"x-terminal-emulator", "xterm"}) {
        if (!terminal.isEmpty())
            break;
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            terminal = {program};
    }
    if (terminal.isEmpty())
        return {};
    // Example: with only xterm found, ["prog", "a"] becomes [xterm's full path, "-e", "prog",
    // "a"].
    return terminal + QStringList{QStringLiteral("-e")} + command;
}

} // namespace zuno
