/*
 * Computes the plain facts of a split set: disk counts, names derived from one base, the
 * information file's bytes, and the message and box style for each FileSeparateGo result. The
 * program, piece and information names are the base plus a fixed suffix, and setPaths lists them
 * in writing order.
 */
#include "extension/protect/core/SplitPlan.h"

#include "extension/protect/core/FileFacts.h"
#include "extension/protect/core/SplitTexts.h"

#include "common/ValueText.h"

namespace zuno::SplitPlan
{

int64_t diskCount(int64_t size, int32_t unit)
{
    // A unit of zero or less would divide by zero, so it counts as one disk.
    if (unit <= 0)
        return 1;
    const int64_t whole = size / unit;
    // For 2,500,000 bytes at 1,100,000, whole is 2, giving 3. Exactly 1,100,000 gives 2, so an
    // empty last piece is counted. Anything under one unit gives 1.
    return whole < 1 ? 1 : whole + 1;
}

QString diskCountText(int64_t size, int32_t unit)
{
    return QString::number(diskCount(size, unit));
}

QString offeredFileName(const QString &sourceName)
{
    // This is the first ".", not the last: "a.b.txt" gives "a.1".
    const qsizetype dot = sourceName.indexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("1") : sourceName.left(dot + 1) + QLatin1Char('1');
}

std::optional<QString> baseOf(const QString &chosenPath)
{
    const qsizetype nameStart = chosenPath.lastIndexOf(QLatin1Char('/')) + 1;
    // The search starts at the file name, so dots in folder names are ignored: "/d.x/MEMO.1" gives
    // "/d.x/MEMO", and "/d.x/MEMO" gives nothing.
    const qsizetype dot = chosenPath.indexOf(QLatin1Char('.'), nameStart);
    if (dot < 0)
        return std::nullopt;
    return chosenPath.left(dot);
}

QString programPath(const QString &base)
{
    return base + ProgramSuffix;
}

QString infoPath(const QString &base)
{
    return base + InfoSuffix;
}

QString piecePath(const QString &base, int64_t number)
{
    return base + QLatin1Char('.') + QString::number(number);
}

QStringList setPaths(const QString &base, int64_t count)
{
    // With base /f/MEMO and count 2, this gives /f/MEMO復元, /f/MEMO.1, /f/MEMO.2 and /f/MEMO復元.ini.
    QStringList paths{programPath(base)};
    for (int64_t n = 1; n <= count; ++n)
        paths.append(piecePath(base, n));
    paths.append(infoPath(base));
    return paths;
}

QByteArray informationFile(const QString &sourceName, int32_t pieceCount, int64_t size, int attributes,
                           const QDateTime &modified, const QString &base)
{
    // The count line is padded with a space on each side (3 becomes " 3 "), and the time always
    // uses the fixed yyyy/MM/dd HH:mm:ss pattern.
    const QStringList lines = {
        sourceName,
        QLatin1Char(' ') + QString::number(pieceCount) + QLatin1Char(' '),
        QString::number(size),
        numberText(static_cast<qint64>(attributes)),
        modified.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
        FileFacts::fileNameOf(base),
    };
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

Report separateReport(int32_t result)
{
    using namespace SplitTexts;
    // Any code not listed, whether a success or an unknown negative, falls to the default box
    // asking for disk 1. Only -1 uses an OK box; the other listed failures are Critical.
    switch (result) {
    case -1:
        return {NoBuffer, MsgStyle::Ok};
    case -2:
        return {ReadOpenFailed, MsgStyle::Critical};
    case -3:
        return {WriteOpenFailed, MsgStyle::Critical};
    case -4:
        return {ReadFailed, MsgStyle::Critical};
    case -5:
        return {PieceWriteFailed, MsgStyle::Critical};
    case -6:
        return {SplitCancelled, MsgStyle::Critical};
    case -10:
        return {InternalError, MsgStyle::Critical};
    default:
        return {InsertFirstDisk, MsgStyle::Ok};
    }
}

} // namespace zuno::SplitPlan
