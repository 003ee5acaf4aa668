#include "extension/palette/core/KeyLookup.h"

#include "common/NarrowText.h"

namespace zuno
{

// The query buffer holds 1024 bytes; longer values are cut there.
static constexpr qsizetype QueryBufferSize = 1024;

static QString dwordText(const QByteArray &data)
{
    // The whole four bytes count, least significant first, so zero bytes and bytes below 0x10 keep
    // their place value.
    uint32_t value = 0;
    for (qsizetype i = qMin<qsizetype>(data.size(), 4) - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(data.at(i));
    return QString::number(value);
}

bool GetKeyValue(KeyLookup &lookup, uint32_t keyRoot, const QString &keyName, const QString &valueName,
                 QString &keyValue)
{
    if (!lookup.openKey(keyRoot, keyName)) {
        keyValue.clear();
        return false;
    }
    const std::optional<KeyValueData> value = lookup.queryValue(valueName);
    lookup.closeKey();
    if (!value) {
        keyValue.clear();
        return false;
    }
    const QByteArray buffer = value->data.left(QueryBufferSize);
    switch (value->type) {
    case ValueType::String: {
        const qsizetype nul = buffer.indexOf('\0');
        keyValue = decodeNarrow(nul >= 0 ? buffer.left(nul) : buffer);
        break;
    }
    case ValueType::Dword:
        keyValue = dwordText(buffer);
        break;
    default:
        break;
    }
    return true;
}

} // namespace zuno
