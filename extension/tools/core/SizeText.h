#pragma once
// The texts of the total-size message: a byte count as " 999Byte", " 12K" or " 1.23M" (cut, never
// rounded up), and the whole message with its exact blanks.

#include <QString>

namespace zuno
{

// N < 1000: " N" + "Byte"; below a million: the whole thousands + "K"; from a million: the
// millions cut (not rounded) two places after the decimal point, trailing zeros of the full
// quotient dropped first, + "M" (1 001 000 gives " 1.00M", 1 500 000 " 1.5M"). Exact for any
// 64-bit count: no single-precision rounding turns 999 999 999 into " 1000M".
QString sizeText(qint64 bytes);

inline const QString TotalSizeTitle = QStringLiteral("選択フォルダ，ファイルの総容量");

// " 総容量      : " size "  ( " digits " )" CR CR " [実ﾃﾞｨｽｸ容量： " size "  ( " digits " ) ]".
QString totalSizeMessage(qint64 totalBytes, qint64 diskBytes);

} // namespace zuno
