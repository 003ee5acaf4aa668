#include "RestoreInfo.h"

#include <fstream>
#include <istream>
#include <limits>

namespace
{

constexpr std::size_t MaxLineBytes = 254;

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
    if (base.empty() || base.find('/') != std::string::npos)
        return std::nullopt;

    RestoreInfo info;
    info.offeredName = lines[0];
    info.pieceCount = static_cast<int>(*count);
    info.expectedSize = *size;
    info.pieceBase = base;
    return info;
}

std::optional<RestoreInfo> ReadRestoreInfo(const std::string &infoPath)
{
    std::ifstream in(infoPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    return parseRestoreInfo(in);
}
