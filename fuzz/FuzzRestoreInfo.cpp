// Any bytes as a split set's information file.
#include "RestoreInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    const std::optional<RestoreInfo> info = parseRestoreInfo(in);
    if (info && (info->pieceCount < 1 || info->pieceBase.empty() || info->pieceBase.find('/') != std::string::npos))
        std::abort();
    // The offered name is a bare file name: no folder, no control characters, never "." or "..".
    if (info) {
        const std::string &name = info->offeredName;
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            std::abort();
        for (const unsigned char c : name + info->pieceBase) {
            if (c < 0x20 || c == 0x7f)
                std::abort();
        }
    }
    return 0;
}
