#pragma once
// A key lookup answered from a table, recording which keys were opened and whether each was closed.

#include "extension/palette/core/KeyLookup.h"

#include <QStringList>

#include <map>
#include <utility>

namespace zuno::test
{

class FakeKeyLookup : public KeyLookup
{
  public:
    // (key name, value name) -> value; a key exists when any of its values is listed or it is in
    // `emptyKeys`.
    std::map<std::pair<QString, QString>, KeyValueData> values;
    QStringList emptyKeys;

    QStringList openedKeys;
    QStringList queriedValues;
    int openCount = 0;
    int closeCount = 0;

    void setString(const QString &key, const QString &name, const QByteArray &bytes)
    {
        values[{key, name}] = KeyValueData{ValueType::String, bytes};
    }

    bool openKey(uint32_t root, const QString &keyName) override
    {
        openedKeys.append(keyName);
        if (root != KeyRoot::LocalMachine)
            return false;
        bool exists = emptyKeys.contains(keyName);
        for (const auto &[address, value] : values)
            exists = exists || address.first == keyName;
        if (!exists)
            return false;
        m_open = keyName;
        ++openCount;
        return true;
    }

    std::optional<KeyValueData> queryValue(const QString &valueName) override
    {
        queriedValues.append(valueName);
        const auto it = values.find({m_open, valueName});
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }

    void closeKey() override
    {
        ++closeCount;
        m_open.clear();
    }

  private:
    QString m_open;
};

} // namespace zuno::test
