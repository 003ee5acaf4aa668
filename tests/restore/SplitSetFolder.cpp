/*
 * Creates a throwaway folder, removes it with everything inside, and writes split sets into
 * folders byte for byte through static helpers that work on any path. Reading and writing throw
 * std::runtime_error on failure, while the results of mkdir and chmod are ignored.
 */
#include "SplitSetFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

SplitSetFolder::SplitSetFolder(const std::string &parent)
{
    const char *tmp = std::getenv("TMPDIR");
    // An empty TMPDIR is treated as unset; otherwise the pattern would start at the root folder.
    const std::string under = !parent.empty() ? parent : std::string(tmp && *tmp ? tmp : "/tmp");
    std::string pattern = under + "/zuno-restore-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why pattern is a mutable copy, and creates
    // the folder with mode 0700.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_root = pattern;
}

SplitSetFolder::~SplitSetFolder()
{
    ::nftw(
        m_root.c_str(), [](const char *p, const struct stat *, int, struct FTW *) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

std::string SplitSetFolder::makeFolder(const std::string &relative) const
{
    const std::string folder = path(relative);
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

std::string SplitSetFolder::content(std::size_t size, unsigned randomSeed)
{
    std::string bytes(size, '\0');
    // The seed is scrambled once; the state then steps as a 32-bit linear congruential generator,
    // and each byte takes bits 16 to 23 of it.
    unsigned state = randomSeed * 2654435761u + 1;
    for (auto &b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

std::vector<std::size_t> SplitSetFolder::writePieces(const std::string &folder, const std::string &base,
                                                     const std::string &content, std::size_t pieceSize)
{
    std::vector<std::size_t> sizes;
    // One more piece than fits whole: 9000 bytes in pieces of 4000 gives 4000, 4000 and 1000,
    // while 8000 gives 4000, 4000 and an empty third piece.
    const std::size_t count = content.size() / pieceSize + 1;
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t from = p * pieceSize;
        // from never passes content.size(), because p is at most size / pieceSize, so substr never
        // throws.
        const std::string slice = content.substr(from, std::min(pieceSize, content.size() - from));
        writeFile(folder + "/" + base + "." + std::to_string(p + 1), slice);
        sizes.push_back(slice.size());
    }
    return sizes;
}

void SplitSetFolder::writeInfo(const std::string &infoPath, const std::string &sourceName, long long count,
                               unsigned long long size, const std::string &base)
{
    writeFile(infoPath, sourceName + "\r\n " + std::to_string(count) + " \r\n" + std::to_string(size) + "\r\n 32\r\n" +
                            "2026/12/12 10:20:30\r\n" + base + "\r\n");
}

std::string SplitSetFolder::installProgram(const std::string &program, const std::string &folder,
                                           const std::string &name)
{
    const std::string target = folder + "/" + name;
    writeFile(target, readFile(program));
    ::chmod(target.c_str(), 0755);
    return target;
}

std::string SplitSetFolder::readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SplitSetFolder::writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool SplitSetFolder::exists(const std::string &path)
{
    struct stat st {
    };
    // lstat, so a dangling symbolic link still counts as present.
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> SplitSetFolder::list(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir order is unspecified; sorting makes the list comparable with a fixed vector.
    std::sort(names.begin(), names.end());
    return names;
}
