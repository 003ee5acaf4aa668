#pragma once
// The key lookup on Linux. There is no registry; the one value the palette asks for is answered
// from the system: the MSINFO key's PATH value is the first system-information program found on the
// search path. Every other key is absent.

#include "extension/palette/core/KeyLookup.h"

#include <QStringList>

namespace zuno
{

class SystemKeyLookup : public KeyLookup
{
  public:
    inline static const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    inline static const QString MsinfoPathValue = QStringLiteral("PATH");
    inline static const QString SharedToolsLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
    inline static const QString MsinfoFolderValue = QStringLiteral("MSINFO");

    // The programs tried, in order.
    static QStringList systemInfoPrograms();

    // `searchPath` replaces the PATH environment variable's folders (for tests); empty = PATH.
    explicit SystemKeyLookup(QStringList searchPath = QStringList());

    bool openKey(uint32_t root, const QString &keyName) override;
    std::optional<KeyValueData> queryValue(const QString &valueName) override;
    void closeKey() override;

    // The first system-information program on the search path; empty when there is none.
    QString findSystemInfoProgram() const;

  private:
    QStringList m_searchPath;
    bool m_msinfoOpen = false;
};

} // namespace zuno
