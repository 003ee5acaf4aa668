#include "extension/tools/core/SizeText.h"

#include "common/ValueText.h"

namespace zuno
{

namespace
{

// The number-to-text form of a single-precision quotient: a leading blank and at most seven
// significant digits, trailing zeros dropped. Quotients from ten million up (ten terabytes in "M")
// would turn into an exponent there; they are written as their whole part instead.
QString singleText(qint64 bytes, qint64 unit)
{
    const float quotient = static_cast<float>(bytes) / static_cast<float>(unit);
    if (quotient >= 1e7f)
        return QLatin1Char(' ') + QString::number(bytes / unit);
    QString digits = QString::number(static_cast<double>(quotient), 'g', 7);
    return QLatin1Char(' ') + digits;
}

} // namespace

QString sizeText(qint64 bytes)
{
    if (bytes < 1000)
        return numberText(bytes) + QStringLiteral("Byte");
    if (bytes < 1000000) {
        QString text = singleText(bytes, 1000);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text.truncate(point);
        return text + QLatin1Char('K');
    }
    QString text = singleText(bytes, 1000000);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text.truncate(point + 3);
    return text + QLatin1Char('M');
}

QString totalSizeMessage(qint64 totalBytes, qint64 diskBytes)
{
    const QChar cr(13);
    return QStringLiteral(" 総容量      : ") + sizeText(totalBytes) + QStringLiteral("  ( ") +
           QString::number(totalBytes) + QStringLiteral(" )") + cr + cr + QStringLiteral(" [実ﾃﾞｨｽｸ容量： ") +
           sizeText(diskBytes) + QStringLiteral("  ( ") + QString::number(diskBytes) + QStringLiteral(" ) ]");
}

} // namespace zuno
