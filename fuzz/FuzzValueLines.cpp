// Any bytes as a value-line file: reading and converting every value must neither crash nor hang.
#include "common/ValueLineFile.h"
#include "common/ValueText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    zuno::ValueLineReader reader = zuno::ValueLineReader::fromBytes(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    while (const std::optional<QString> value = reader.next()) {
        (void)zuno::toInt16(*value);
        (void)zuno::toInt32(*value);
        (void)zuno::readBool(*value);
        if (const std::optional<double> number = zuno::parseNumber(*value))
            (void)zuno::numberText(*number);
    }
    return 0;
}
