#include "extension/tools/core/SizeText.h"

#include "common/ValueText.h"

namespace zuno
{

namespace
{

// N / unit written with a leading blank, its fraction cut (never rounded) to `places` digits and
// trailing zeros dropped, as the number-to-text rule writes a quotient.
QString cutQuotient(qint64 bytes, qint64 unit, int unitDigits, int places)
{
    QString text = numberText(bytes / unit);
    QString fraction = QString::number(bytes % unit).rightJustified(unitDigits, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    fraction.truncate(places);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

} // namespace

QString sizeText(qint64 bytes)
{
    if (bytes < 1000)
        return numberText(bytes) + QStringLiteral("Byte");
    if (bytes < 1000000)
        return cutQuotient(bytes, 1000, 3, 0) + QLatin1Char('K');
    return cutQuotient(bytes, 1000000, 6, 2) + QLatin1Char('M');
}

QString totalSizeMessage(qint64 totalBytes, qint64 diskBytes)
{
    const QChar cr(13);
    return QStringLiteral(" 総容量      : ") + sizeText(totalBytes) + QStringLiteral("  ( ") +
           QString::number(totalBytes) + QStringLiteral(" )") + cr + cr + QStringLiteral(" [実ﾃﾞｨｽｸ容量： ") +
           sizeText(diskBytes) + QStringLiteral("  ( ") + QString::number(diskBytes) + QStringLiteral(" ) ]");
}

} // namespace zuno
