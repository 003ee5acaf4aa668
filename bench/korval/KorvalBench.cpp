// korval_bench LIBRARY ango SOURCE TARGET | unango PROTECTED | split SOURCE BASE PIECE_SIZE | walk FOLDER
// Runs one library operation and prints its result code (walk: the number of folders found) and the
// process's peak resident size in KiB; the disk prompt is answered OK.
#include "korval.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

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

// Every folder under root, the way a program calling the library walks a tree: one search at a time,
// so each folder's subfolders are collected before going down. Links to folders are not followed
// (the library reports them as folders; a walk must not loop through them).
long long walk(void *library, const std::string &root)
{
    const auto dirFind = load<decltype(&DirFind)>(library, "DirFind");
    const auto dirFindN = load<decltype(&DirFindN)>(library, "DirFindN");
    long long folders = 0;
    std::vector<std::string> pending{root};
    char name[4096];
    while (!pending.empty()) {
        const std::string folder = pending.back();
        pending.pop_back();
        const size_t firstNew = pending.size();
        int32_t found = dirFind((folder + "/*").c_str(), name);
        if (found == 1)
            pending.push_back(folder + "/" + name);
        if (found != -1) {
            while (dirFindN(name) == 1)
                pending.push_back(folder + "/" + name);
        }
        for (size_t i = firstNew; i < pending.size();) {
            struct stat st;
            if (lstat(pending[i].c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
                pending.erase(pending.begin() + long(i));
                continue;
            }
            ++folders;
            ++i;
        }
    }
    return folders;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: korval_bench LIBRARY ango SOURCE TARGET | unango PROTECTED | "
                             "split SOURCE BASE PIECE_SIZE | walk FOLDER\n");
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "korval_bench: %s\n", dlerror());
        return 2;
    }
    const std::string operation = argv[2];
    long long result = 0;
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
    } else if (operation == "walk" && argc == 4) {
        result = walk(library, argv[3]);
    } else {
        std::fprintf(stderr, "korval_bench: bad arguments\n");
        return 2;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", result, usage.ru_maxrss);
    return 0;
}
