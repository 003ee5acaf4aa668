/*
 * Answers registry-style lookups for one key only: openKey notes whether the MSINFO key under
 * LocalMachine was asked for, queryValue answers its PATH value by searching for a
 * system-information program, and closeKey forgets the key. A query with no MSINFO key open gives
 * nothing.
 */
#include "extension/palette/core/SystemKeyLookup.h"

#include "common/NarrowText.h"

#include <QStandardPaths>

namespace zuno
{

QStringList SystemKeyLookup::systemInfoPrograms()
{
    return {
        QStringLiteral("hardinfo"),
        QStringLiteral("hardinfo2"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("plasma-systemmonitor"),
        QStringLiteral("xfce4-taskmanager"),
        QStringLiteral("lxtask"),
    };
}

SystemKeyLookup::SystemKeyLookup(QStringList searchPath) : m_searchPath(std::move(searchPath)) {}

QString SystemKeyLookup::findSystemInfoProgram() const
{
    for (const QString &name : systemInfoPrograms()) {
        // The first name in list order wins, even when later ones are also installed.
        const QString found = QStandardPaths::findExecutable(name, m_searchPath);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool SystemKeyLookup::openKey(uint32_t root, const QString &keyName)
{
    m_msinfoOpen = root == KeyRoot::LocalMachine && keyName.compare(MsinfoKey, Qt::CaseInsensitive) == 0;
    return m_msinfoOpen;
}

std::optional<KeyValueData> SystemKeyLookup::queryValue(const QString &valueName)
{
    if (!m_msinfoOpen || valueName.compare(MsinfoPathValue, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString program = findSystemInfoProgram();
    if (program.isEmpty())
        return std::nullopt;
    // The path as narrow text with a trailing NUL byte, typed String.
    return KeyValueData{ValueType::String, encodeNarrow(program) + '\0'};
}

void SystemKeyLookup::closeKey()
{
    m_msinfoOpen = false;
}

} // namespace zuno
