#pragma once
// Narrow text as our files hold it. We write UTF-8; CP932 files (code page 932, Shift-JIS) are read
// too, so every reader accepts both: bytes that are not valid UTF-8 are read as CP932.

#include <QByteArray>
#include <QString>

namespace zuno
{

// Decodes file or library bytes: UTF-8 when they are valid UTF-8, otherwise CP932.
QString decodeNarrow(const QByteArray &bytes);

// Decodes CP932 bytes with the C library's converter; undecodable bytes become U+FFFD.
QString decodeCp932(const QByteArray &bytes);

// Encodes text the way our files and the library expect it (UTF-8).
QByteArray encodeNarrow(const QString &text);

bool isValidUtf8(const QByteArray &bytes);

} // namespace zuno
