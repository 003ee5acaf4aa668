#include "RestoreInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <istream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr std::size_t MaxLineBytes = 254;
// A real information file is a few hundred bytes; only this much of any file is ever read.
constexpr std::size_t MaxInfoFileBytes = 64 * 1024;

bool endsWith(const std::string &text, const std::string &tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One line without its line end, at most MaxLineBytes long. A cut never splits a UTF-8 character.
bool readInfoLine(std::istream &in, std::string &line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > MaxLineBytes) {
        std::size_t cut = MaxLineBytes;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        line.resize(cut);
    }
    return true;
}

// The leading decimal digits after optional blanks; nothing when there are none or they overflow.
std::optional<std::uint64_t> leadingNumber(const std::string &line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i == line.size() || line[i] < '0' || line[i] > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(line[i] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool hasControlCharacter(const std::string &text)
{
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

// Line 1 only names the file to offer; whatever folders it holds (a hostile set may write "../../x")
// are dropped, and so are control characters. A name that is left empty or is "." or ".." gives way to
// the piece base, which names the same file without its extension.
std::string bareOfferedName(const std::string &line, const std::string &pieceBase)
{
    const auto separator = line.find_last_of("/\\");
    std::string name;
    for (const char c : separator == std::string::npos ? line : line.substr(separator + 1)) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            name += c;
    }
    if (name.empty() || name == "." || name == "..")
        return pieceBase;
    return name;
}

} // namespace

std::string restoreInfoPath(const std::string &programPath)
{
    if (endsWith(programPath, ".exe") || endsWith(programPath, ".EXE"))
        return programPath.substr(0, programPath.size() - 4) + ".ini";
    return programPath + ".ini";
}

std::optional<RestoreInfo> parseRestoreInfo(std::istream &in)
{
    std::string lines[6];
    for (auto &line : lines) {
        if (!readInfoLine(in, line))
            return std::nullopt;
    }
    const auto count = leadingNumber(lines[1]);
    const auto size = leadingNumber(lines[2]);
    if (!count || *count < 1 || *count > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) || !size)
        return std::nullopt;
    // The pieces are looked up beside the program; a base that climbs into other folders is not a set.
    const std::string &base = lines[5];
    if (base.empty() || base == "." || base == ".." || base.find('/') != std::string::npos || hasControlCharacter(base))
        return std::nullopt;

    RestoreInfo info;
    info.offeredName = bareOfferedName(lines[0], base);
    info.pieceCount = static_cast<int>(*count);
    info.expectedSize = *size;
    info.pieceBase = base;
    return info;
}

std::optional<RestoreInfo> ReadRestoreInfo(const std::string &infoPath)
{
    // Non-blocking, so that a FIFO put in the file's place cannot hang the program; then only a
    // regular file is read, and only its beginning.
    const int fd = ::open(infoPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text(MaxInfoFileBytes, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(filled);
    std::istringstream in(text);
    return parseRestoreInfo(in);
}
