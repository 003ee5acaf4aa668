// Any bytes as ZunoEx.ini: loading must neither crash nor hang, and what loads can be written again.
#include "extension/palette/core/ExtensionSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zuno::ExtensionSettings settings;
    zuno::ExtensionSettingsFile::loadBytes(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), settings);
    (void)zuno::ExtensionSettingsFile::content(settings, false);
    return 0;
}
