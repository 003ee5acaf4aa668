#pragma once
// A read-only lookup of named values under keys, as the system-information button needs it: a key
// is opened under a root, one value is queried from it and the key is closed again. SystemKeyLookup
// is the Linux answer; tests inject their own.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace zuno
{

namespace KeyRoot
{
constexpr uint32_t LocalMachine = 0x80000002u; // HKEY_LOCAL_MACHINE
}

namespace ValueType
{
constexpr uint32_t String = 1; // REG_SZ: text, usually ending in NUL
constexpr uint32_t Dword = 4;  // REG_DWORD: four bytes, least significant first
} // namespace ValueType

struct KeyValueData {
    uint32_t type = ValueType::String;
    QByteArray data; // the raw value bytes
};

class KeyLookup
{
  public:
    virtual ~KeyLookup() = default;

    // Opens keyName under root; false when there is no such key (or no access).
    virtual bool openKey(uint32_t root, const QString &keyName) = 0;
    // The named value of the key opened last; nothing when the key has no such value.
    virtual std::optional<KeyValueData> queryValue(const QString &valueName) = 0;
    virtual void closeKey() = 0;
};

// Reads value `valueName` of key `keyName` into `keyValue`. A missing key or value empties
// `keyValue` and gives false. A string value is cut at its first NUL; a 32-bit number becomes its
// decimal text; a value of any other type leaves `keyValue` as it was. The key is always closed.
bool GetKeyValue(KeyLookup &lookup, uint32_t keyRoot, const QString &keyName, const QString &valueName,
                 QString &keyValue);

} // namespace zuno
