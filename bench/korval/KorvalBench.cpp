// korval_bench LIBRARY ango SOURCE TARGET | unango PROTECTED | split SOURCE BASE PIECE_SIZE
// Runs one library operation and prints its result code; the disk prompt is answered OK.
#include "korval.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>

namespace
{

int32_t answerOk(const char *, const char *, int32_t)
{
    return 1;
}

template <typename F> F load(void *library, const char *name)
{
    void *symbol = dlsym(library, name);
    if (!symbol) {
        std::fprintf(stderr, "korval_bench: %s not found\n", name);
        std::exit(2);
    }
    return reinterpret_cast<F>(symbol);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: korval_bench LIBRARY ango SOURCE TARGET | unango PROTECTED | "
                             "split SOURCE BASE PIECE_SIZE\n");
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "korval_bench: %s\n", dlerror());
        return 2;
    }
    const std::string operation = argv[2];
    int32_t result = 0;
    if (operation == "ango" && argc == 5) {
        struct stat st;
        if (stat(argv[3], &st) != 0)
            return 2;
        const std::string size = " " + std::to_string(static_cast<long long>(st.st_size));
        const char *dot = std::strrchr(argv[3], '.');
        result = load<decltype(&AngoGo)>(library, "AngoGo")(argv[3], argv[4], dot ? dot + 1 : "", " 32", size.c_str(),
                                                            "bench");
    } else if (operation == "unango" && argc == 4) {
        result = load<decltype(&UnAngoGo)>(library, "UnAngoGo")(argv[3], "bench");
    } else if (operation == "split" && argc == 6) {
        load<decltype(&KorvalSetPromptHandler)>(library, "KorvalSetPromptHandler")(&answerOk);
        result = load<decltype(&FileSeparateGo)>(library, "FileSeparateGo")(argv[3], argv[4], std::atoi(argv[5]));
    } else {
        std::fprintf(stderr, "korval_bench: bad arguments\n");
        return 2;
    }
    std::printf("%d\n", result);
    return 0;
}
