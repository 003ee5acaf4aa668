// Helpers of the library's tests: a real temporary folder, whole-file reads and writes, and the
// number of open descriptors (every call must close what it opened).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korvaltest
{

using Bytes = std::vector<unsigned char>;

inline Bytes readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string &path, const std::string &text)
{
    writeBytes(path, Bytes(text.begin(), text.end()));
}

inline bool exists(const std::string &path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

inline Bytes randomBytes(size_t count, unsigned randomSeed)
{
    std::mt19937 engine(randomSeed);
    Bytes bytes(count);
    for (auto &b : bytes)
        b = static_cast<unsigned char>(engine());
    return bytes;
}

inline int openDescriptors()
{
    int count = 0;
    if (DIR *dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

// The names in a folder, "." and ".." left out, sorted.
inline std::vector<std::string> folderNames(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class TempFolderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/korval-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::string command = "chmod -R u+w '" + m_folder + "' && rm -rf '" + m_folder + "'";
        [[maybe_unused]] int rc = std::system(command.c_str());
    }
    std::string path(const std::string &name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

} // namespace korvaltest
