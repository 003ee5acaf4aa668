/*
 * Lists a folder once, then walks the sorted listing to answer a folder search and a file search
 * with the attribute bits, size and time of each entry. start() clears any earlier search, fills
 * the entry list and loads the first entry. next(), nextFolder() and nextFile() each move the one
 * shared position forward and load m_current. loadCurrent() looks at an entry on disk only when
 * the listing's type cannot answer. All callers share the single object from librarySearch(), so a
 * new start() ends the search before it.
 */
#include "DirectorySearch.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace korval
{

bool wildcardMatches(const std::string &pattern, const std::string &name)
{
    // fnmatch alone would make "*.*" need a dot in the name, so both patterns are answered here
    // for every name.
    if (pattern == "*" || pattern == "*.*")
        return true;
    return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

int32_t attributesOf(const std::string &name, bool isFolder, bool isRegular, bool ownerWritable)
{
    int32_t bits = 0;
    if (isFolder)
        bits |= attr::kFolder;
    if (!ownerWritable)
        bits |= attr::kReadOnly;
    if (!name.empty() && name[0] == '.')
        bits |= attr::kHidden;
    if (isRegular)
        bits |= attr::kArchive;
    return bits;
}

std::string dateText(const FoundEntry &entry)
{
    std::tm local{};
    // localtime_r returns null on failure, and then the question-mark text is used. The same
    // happens for an entry from the listing, which has no write time.
    if (entry.hasWriteTime && ::localtime_r(&entry.writeTime, &local)) {
        const int year = local.tm_year + 1900;
        if (year >= 1000 && year <= 9999) {
            char text[32];
            std::snprintf(text, sizeof text, "%04d/%02d/%2d %02d:%02d", year, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour, local.tm_min);
            return text;
        }
    }
    return std::string(24, '?');
}

bool acceptsFile(const FoundEntry &entry, int32_t mask)
{
    if (entry.attributes & attr::kFolder)
        return false;
    // An entry with no bits at all passes any mask, even 0.
    if (entry.attributes != 0 && (entry.attributes & mask) == 0)
        return false;
    return entry.name.empty() || entry.name[0] != '.';
}

bool DirectorySearch::start(const char *pattern)
{
    // Any earlier search is dropped first, so a failed start leaves no search open.
    close();
    const std::string text = pattern ? pattern : "";
    const size_t slash = text.rfind('/');
    std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    const std::string wanted = slash == std::string::npos ? text : text.substr(slash + 1);
    if (wanted.empty())
        return false;

    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    std::vector<Listed> entries;
    const bool everything = wanted == "*" || wanted == "*.*";
    while (const dirent *entry = ::readdir(dir)) {
        if (everything || wildcardMatches(wanted, entry->d_name))
            entries.push_back(Listed{entry->d_name, entry->d_type});
    }
    ::closedir(dir);

    // "." ranks 0 and ".." ranks 1, and all other names follow in byte order from std::string's
    // operator<.
    auto rank = [](const std::string &name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    std::sort(entries.begin(), entries.end(), [&](const Listed &a, const Listed &b) {
        const int ra = rank(a.name);
        const int rb = rank(b.name);
        return ra != rb ? ra < rb : a.name < b.name;
    });

    // The search state is replaced only after the listing was read, so a folder that cannot be
    // opened changes nothing.
    m_folder = folder;
    if (m_folder.back() != '/')
        m_folder += '/';
    m_entries = std::move(entries);
    m_position = 0;
    m_open = true;
    // "." and ".." (the usual first entries) are folders that neither search reports: no need to look
    // at them on disk.
    if (!m_entries.empty() && m_entries[0].type == DT_DIR && (m_entries[0].name == "." || m_entries[0].name == "..")) {
        m_current = FoundEntry();
        m_current.name = m_entries[0].name;
        // The name begins with ".", so this yields folder and hidden bits, with size 0 and no
        // write time.
        m_current.attributes = attributesOf(m_current.name, true, false, true);
        return true;
    }
    // An entry that vanished since the listing is passed over, as if it had never been there.
    while (m_position < m_entries.size()) {
        if (loadCurrent())
            return true;
        ++m_position;
    }
    close();
    return false;
}

bool DirectorySearch::next()
{
    if (!m_open)
        return false;
    // Incrementing first means the entry already reported by start() is not reported twice.
    while (++m_position < m_entries.size()) {
        if (loadCurrent())
            return true;
    }
    return false;
}

namespace
{
// Types the listing gives that can never be a folder, not even through a link.
bool neverFolder(unsigned char type)
{
    return type == DT_REG || type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}
} // namespace

bool DirectorySearch::nextFolder()
{
    if (!m_open)
        return false;
    while (++m_position < m_entries.size()) {
        const Listed &entry = m_entries[m_position];
        if (entry.name.empty() || entry.name[0] == '.' || neverFolder(entry.type))
            continue;
        if (entry.type == DT_DIR) {
            m_current = FoundEntry();
            m_current.name = entry.name;
            m_current.attributes = attr::kFolder;
            return true;
        }
        // A link or an unknown type: what it is decides.
        if (loadCurrent() && (m_current.attributes & attr::kFolder))
            return true;
    }
    return false;
}

bool DirectorySearch::nextFile(int32_t mask)
{
    if (!m_open)
        return false;
    while (++m_position < m_entries.size()) {
        const Listed &entry = m_entries[m_position];
        // A listed folder is never a file, so it is skipped without a stat call.
        if (entry.name.empty() || entry.name[0] == '.' || entry.type == DT_DIR)
            continue;
        if (loadCurrent() && acceptsFile(m_current, mask))
            return true;
    }
    return false;
}

bool DirectorySearch::close()
{
    if (!m_open)
        return false;
    m_open = false;
    m_entries.clear();
    m_position = 0;
    m_current = FoundEntry();
    return true;
}

bool DirectorySearch::loadCurrent()
{
    // Callers keep m_position below m_entries.size() before calling.
    const std::string &name = m_entries[m_position].name;
    const std::string path = m_folder + name;
    struct stat st;
    // A link is what it points to; a dangling one is still listed, as itself.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
        return false;
    m_current = FoundEntry();
    m_current.name = name;
    m_current.attributes = attributesOf(name, S_ISDIR(st.st_mode), S_ISREG(st.st_mode), (st.st_mode & S_IWUSR) != 0);
    // A folder reports size 0 whatever stat says.
    m_current.size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
    m_current.hasWriteTime = true;
    m_current.writeTime = st.st_mtime;
    return true;
}

DirectorySearch &librarySearch()
{
    // One function-local static, created on first use, serves every entry point.
    static DirectorySearch search;
    return search;
}

} // namespace korval
