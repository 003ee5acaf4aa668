// The C entry points of libkorval.so. Each one forwards to the part of the library that does the work;
// nothing here may throw across the C boundary.
#include "korval.h"

#include "DirectorySearch.h"
#include "FileSplitter.h"
#include "LinkReader.h"
#include "PromptHandler.h"
#include "Protector.h"
#include "WordCheck.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace korval;

namespace
{

void copyName(const std::string &name, char *out)
{
    if (out)
        std::memcpy(out, name.c_str(), name.size() + 1);
}

// The date text of a file entry into date: exactly 17 bytes from FileFind (the 24-"?" text loses its
// end and its NUL), the whole text with its NUL from FileFindN.
void copyDate(const FoundEntry &entry, char *date, bool wholeText)
{
    if (!date)
        return;
    const std::string text = dateText(entry);
    if (wholeText)
        std::memcpy(date, text.c_str(), text.size() + 1);
    else
        std::memcpy(date, text.c_str(), 17);
}

bool usableFolder(const FoundEntry &entry)
{
    return (entry.attributes & attr::kFolder) && !entry.name.empty() && entry.name[0] != '.';
}

int32_t reportedSize(const FoundEntry &entry)
{
    // The result is a signed 32-bit size and -1 ends a listing: a size that does not fit is reported
    // as the largest that does, never as a negative number.
    constexpr int64_t kLargest = 2147483647;
    return static_cast<int32_t>(std::clamp<int64_t>(entry.size, 0, kLargest));
}

} // namespace

extern "C" {

KORVAL_API int32_t AngoGo(const char *sourcePath, const char *targetPath, const char *extensionText,
                          const char *attributesText, const char *sizeText, const char *password)
{
    try {
        return protectFile(sourcePath, targetPath, extensionText, attributesText, sizeText, password);
    } catch (...) {
        return protect::kBodyFailed;
    }
}

KORVAL_API int32_t UnAngoGo(const char *protectedPath, const char *password)
{
    try {
        return restoreFile(protectedPath, password);
    } catch (...) {
        return restore::kRestoredNotCreated;
    }
}

KORVAL_API int32_t FileSeparateGo(const char *sourcePath, const char *pieceBase, int32_t pieceSize)
{
    try {
        return splitFile(sourcePath, pieceBase, pieceSize);
    } catch (...) {
        return split::kNoBuffer;
    }
}

KORVAL_API int32_t DirFind(const char *pattern, char *name)
{
    try {
        DirectorySearch &search = librarySearch();
        if (!search.start(pattern))
            return -1;
        if (!usableFolder(search.current()))
            return 0;
        copyName(search.current().name, name);
        return 1;
    } catch (...) {
        librarySearch().close();
        return -1;
    }
}

KORVAL_API int32_t DirFindN(char *name)
{
    try {
        DirectorySearch &search = librarySearch();
        if (search.nextFolder()) {
            copyName(search.current().name, name);
            return 1;
        }
        search.close();
        return 0;
    } catch (...) {
        librarySearch().close();
        return 0;
    }
}

KORVAL_API int32_t DirFindKill(void)
{
    return librarySearch().close() ? 0 : -1;
}

KORVAL_API int32_t FileFind(const char *pattern, char *name, char *date, int32_t attributeMask)
{
    try {
        DirectorySearch &search = librarySearch();
        if (!search.start(pattern))
            return -1;
        if (!acceptsFile(search.current(), attributeMask))
            return -1;
        copyName(search.current().name, name);
        copyDate(search.current(), date, false);
        return reportedSize(search.current());
    } catch (...) {
        librarySearch().close();
        return -1;
    }
}

KORVAL_API int32_t FileFindN(char *name, char *date, int32_t attributeMask)
{
    try {
        DirectorySearch &search = librarySearch();
        if (search.nextFile(attributeMask)) {
            copyName(search.current().name, name);
            copyDate(search.current(), date, true);
            return reportedSize(search.current());
        }
        search.close();
        return -1;
    } catch (...) {
        librarySearch().close();
        return -1;
    }
}

KORVAL_API void GetLinkFileFullPath(const char *linkPath, const char *tail, char *out)
{
    if (!out)
        return;
    try {
        std::string result;
        if (!linkFullPath(linkPath, tail, result)) {
            out[0] = '?';
            return;
        }
        std::memcpy(out, result.c_str(), result.size() + 1);
    } catch (...) {
        out[0] = '?';
    }
}

KORVAL_API int32_t IncludeWordCheck(const char *filePath, const char *word, int32_t upperCase)
{
    try {
        return includeWordCheck(filePath, word, upperCase);
    } catch (...) {
        return word::kNoMemory;
    }
}

KORVAL_API void KorvalSetPromptHandler(KorvalPromptHandler handler)
{
    setPromptHandler(handler);
}

} // extern "C"
