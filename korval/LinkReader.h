// Takes the path stored at the end of a link file (GetLinkFileFullPath).
#pragma once

#include <string>

namespace korval
{

constexpr int kLinkReadSize = 1024;

// The path text of the link data: the bytes after the last NUL, walking back from the end, or from a
// drive letter and ":" on; the first byte is taken only as such a drive letter. Empty when the data
// ends with NUL.
std::string pathAtEnd(const std::string &data);

// The whole result of GetLinkFileFullPath, or no value when the link cannot be opened.
bool linkFullPath(const char *linkPath, const char *tail, std::string &result);

} // namespace korval
