// Any bytes as a protected file: restoring must return a result code, never crash, and never write
// outside its own folder.
#include "korval.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::string folder = [] {
        char pattern[] = "/tmp/zuno-fuzz-XXXXXX";
        const char *made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    const std::string path = folder + "/input.ZPF";
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    (void)UnAngoGo(path.c_str(), "password");
    // Whatever was restored lies beside the input; clear the folder for the next input.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return 0;
}
