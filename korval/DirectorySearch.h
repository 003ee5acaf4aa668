// The one enumeration of the library, shared by the folder search (DirFind/DirFindN) and the file
// search (FileFind/FileFindN), the way the platform's find-first/find-next calls report entries.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace korval
{

namespace attr
{
constexpr int32_t kReadOnly = 1;
constexpr int32_t kHidden = 2;
constexpr int32_t kSystem = 4;
constexpr int32_t kFolder = 16;
constexpr int32_t kArchive = 32;
} // namespace attr

struct FoundEntry {
    std::string name;
    int32_t attributes = 0;
    int64_t size = 0;
    bool hasWriteTime = false;
    std::time_t writeTime = 0;
};

// "*" and "*.*" match every name; any other pattern matches as fnmatch(3) does.
bool wildcardMatches(const std::string &pattern, const std::string &name);

// The attribute bits of a directory entry: 16 folder, 1 when the owner may not write, 2 when the
// name begins with ".", 32 for every regular file.
int32_t attributesOf(const std::string &name, bool isFolder, bool isRegular, bool ownerWritable);

// "YYYY/MM/DD hh:mm" in local time, the day with a leading blank below 10; 24 "?" when the time cannot
// be shown.
std::string dateText(const FoundEntry &entry);

// A file entry is accepted when it is no folder, its name does not begin with "." and its attributes
// are 0 or share a bit with mask.
bool acceptsFile(const FoundEntry &entry, int32_t mask);

// The search. start() lists the pattern's folder once, in byte order with "." and ".." first, and
// looks at each entry when it is reached. The continuing steps of a folder or a file search use the
// entry type the listing gives and look at an entry on disk (stat) only when that type cannot answer:
// links, unknown types, and files whose size and time are wanted.
class DirectorySearch
{
  public:
    // False when nothing matches (then no search is open).
    bool start(const char *pattern);
    bool isOpen() const { return m_open; }
    const FoundEntry &current() const { return m_current; }
    // Moves to the next matching entry; false at the end.
    bool next();
    // Moves to the next folder whose name does not begin with "."; false at the end. A folder known
    // from the listing is not looked at: its entry holds the name and the folder bit only.
    bool nextFolder();
    // Moves to the next file entry acceptsFile() takes with mask; false at the end.
    bool nextFile(int32_t mask);
    // False when no search was open.
    bool close();

  private:
    struct Listed {
        std::string name;
        unsigned char type; // d_type of the listing (DT_UNKNOWN when the file system gives none)
    };

    bool loadCurrent();

    bool m_open = false;
    std::string m_folder;
    std::vector<Listed> m_entries;
    size_t m_position = 0;
    FoundEntry m_current;
};

DirectorySearch &librarySearch();

} // namespace korval
