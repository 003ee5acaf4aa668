/*
 * Turns file bytes into text and back. Bytes that decode as UTF-8 without error are taken as
 * UTF-8, anything else goes through iconv as CP932, and text is always written as UTF-8.
 */
#include "common/NarrowText.h"

#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace zuno
{

bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes an incomplete sequence at the end count as an error instead of being held
    // for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString decodeCp932(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    // Without a CP932 converter the bytes are read as Latin-1, so each byte still gives one
    // character.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);

    QByteArray out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    char buffer[4096];
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
        if (rc == static_cast<size_t>(-1)) {
            // E2BIG only means the buffer filled; its converted part is already appended, so the
            // loop goes on with a fresh buffer.
            if (errno == E2BIG)
                continue;
            // An invalid or truncated sequence: mark it and go on with the next byte.
            out.append("\xEF\xBF\xBD");
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return QString::fromUtf8(out);
}

QString decodeNarrow(const QByteArray &bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decodeCp932(bytes);
}

QByteArray encodeNarrow(const QString &text)
{
    return text.toUtf8();
}

} // namespace zuno
