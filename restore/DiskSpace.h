#pragma once

#include <cstdint>
#include <string>

class RestoreBoxes;

// Free space of the file system a path lies on.
class DiskSpace
{
  public:
    virtual ~DiskSpace() = default;
    // Bytes an ordinary user may still write there. On failure returns false and sets errorNumber to
    // the system's error number.
    virtual bool freeBytes(const std::string &path, std::uint64_t &bytes, int &errorNumber) = 0;
};

// statvfs of the path, or of its nearest existing folder when the path does not exist yet.
class SystemDiskSpace : public DiskSpace
{
  public:
    bool freeBytes(const std::string &path, std::uint64_t &bytes, int &errorNumber) override;
};

// CheckFreeSpace: passes when expectedSize is strictly below the free bytes at destination. When the
// free space cannot be asked, an OK/Cancel box titled with the error number lets the user go on
// (OK passes, Cancel fails). Shows no box for a plain lack of space: the caller reports that.
bool CheckFreeSpace(RestoreBoxes &boxes, DiskSpace &disk, const std::string &destination, std::uint64_t expectedSize);
