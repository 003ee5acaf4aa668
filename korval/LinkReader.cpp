/*
 * Reads up to kLinkReadSize bytes of a link file and takes the path text at its end, then appends
 * "/" and the tail.
 */
#include "LinkReader.h"

#include "FileHandle.h"

namespace korval
{

std::string pathAtEnd(const std::string &data)
{
    size_t begin = data.size();
    // Index 0 is never examined, so without a NUL or ":" the first byte is dropped. "ab\0C:/d"
    // gives "C:/d".
    for (size_t i = data.size(); i-- > 1;) {
        if (data[i] == '\0')
            break;
        begin = i;
        if (data[i] == ':') {
            begin = i - 1;
            break;
        }
    }
    return data.substr(begin);
}

bool linkFullPath(const char *linkPath, const char *tail, std::string &result)
{
    FileHandle link = FileHandle::openForReading(linkPath);
    if (!link.isOpen())
        return false;
    char buffer[kLinkReadSize];
    int64_t count = link.readFull(buffer, kLinkReadSize);
    link.close();
    // A failed read counts as empty data, so the result is just "/" plus the tail.
    if (count < 0)
        count = 0;
    const std::string data(buffer, size_t(count));

    result = pathAtEnd(data);
    // Data ending in NUL falls back to the text before its first NUL.
    if (result.empty())
        result = data.substr(0, data.find('\0'));
    result += '/';
    result += tail ? tail : "";
    return true;
}

} // namespace korval
