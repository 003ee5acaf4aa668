/*
 * Turns a typed path into an absolute one and, when it names a folder, adds the offered file name.
 */
#include "DestinationPath.h"

#include <cstdlib>
#include <sys/stat.h>

std::string absolutePath(const std::string &given, const std::string &currentFolder)
{
    const char *home = std::getenv("HOME");
    if (home && *home && (given == "~" || given.compare(0, 2, "~/") == 0))
        return home + given.substr(1);
    if (!given.empty() && given.front() == '/')
        return given;
    // A currentFolder of "/" gives "/name", not "//name".
    return (currentFolder == "/" ? "" : currentFolder) + "/" + given;
}

std::string destinationPath(const std::string &given, const std::string &offeredName, const std::string &currentFolder)
{
    std::string path = absolutePath(given, currentFolder);
    struct stat existing {
    };
    // An empty entry comes back as currentFolder plus "/", so it too gets offeredName.
    if (path.back() == '/')
        path += offeredName;
    else if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        path += "/" + offeredName;
    return path;
}
