// Helpers of the library's tests: a real temporary folder, whole-file reads and writes, and the
// number of open descriptors (every call must close what it opened).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Runs call in a child process and gives its result, or nothing when the child did not finish within
// timeoutSeconds (it is killed then) or died. fileSizeLimit caps the size any file may grow to in the
// child, as a full disk would (writes beyond it fail; SIGXFSZ is ignored).
inline std::optional<int> resultInChild(const std::function<int()> &call, double timeoutSeconds = 10,
                                        rlim_t fileSizeLimit = RLIM_INFINITY)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (fileSizeLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::_exit((call() + 128) & 0xFF);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        ::usleep(2000);
    }
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) - 128;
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
