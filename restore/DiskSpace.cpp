/*
 * Finds the free space at a restore destination and decides whether the expected size fits.
 * SystemDiskSpace asks statvfs about the path or its nearest existing ancestor. CheckFreeSpace
 * reads that through the DiskSpace interface and asks the user only when the query itself fails.
 */
#include "DiskSpace.h"

#include "RestoreBoxes.h"
#include "RestoreTexts.h"

#include <cerrno>
#include <cstdio>
#include <sys/statvfs.h>

bool SystemDiskSpace::freeBytes(const std::string &path, std::uint64_t &bytes, int &errorNumber)
{
    // The destination file usually does not exist yet: ask its folder, walking up until one exists.
    std::string probe = path;
    for (;;) {
        struct statvfs fs {
        };
        if (statvfs(probe.c_str(), &fs) == 0) {
            // f_bavail counts the blocks open to ordinary users, in units of f_frsize; both are
            // widened to 64 bits before they are multiplied.
            bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
            return true;
        }
        if (errno != ENOENT && errno != ENOTDIR) {
            errorNumber = errno;
            return false;
        }
        const auto slash = probe.find_last_of('/');
        if (probe == "." || probe == "/") {
            errorNumber = ENOENT;
            return false;
        }
        // Each step drops the last component: "a/b" goes to "a", then "."; "/x/y" goes to "/x",
        // then "/".
        if (slash == std::string::npos) {
            probe = ".";
        } else if (slash == 0) {
            probe = "/";
        } else {
            probe.resize(slash);
        }
    }
}

bool CheckFreeSpace(RestoreBoxes &boxes, DiskSpace &disk, const std::string &destination, std::uint64_t expectedSize)
{
    std::uint64_t freeBytes = 0;
    int errorNumber = 0;
    if (!disk.freeBytes(destination, freeBytes, errorNumber)) {
        char title[128];
        std::snprintf(title, sizeof title, RestoreTexts::ErrorNumberTitle, errorNumber);
        return boxes.messageBox(RestoreTexts::FreeSpaceUnknownText, title, BoxButtons::OkCancel, BoxIcon::None) ==
               BoxOk;
    }
    return expectedSize < freeBytes;
}
