// Any text as a desktop entry: parsing and building the command line must neither crash nor hang.
#include "common/DesktopEntry.h"
#include "common/NarrowText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        zuno::decodeNarrow(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const zuno::DesktopEntry entry = zuno::DesktopEntry::parse(QStringLiteral("[Desktop Entry]\n") + text);
    (void)entry.commandLine({QStringLiteral("/tmp/a b"), QStringLiteral("/tmp/c")});
    return 0;
}
