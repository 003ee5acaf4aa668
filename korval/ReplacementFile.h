// A file that takes the place of a target only once it is complete. It is written as a file of its
// own in the target's folder (unnamed where the file system allows, otherwise under a hidden
// temporary name) and renamed over the target by commit(). Until then the target is untouched, and
// a ReplacementFile dropped without commit leaves nothing behind: a full disk, a damaged source or a
// refused check never costs the old file.
//
// The rename replaces a symbolic link at the target itself, so nothing is ever written through a
// link; an existing regular target passes its permission bits on to the new file.
#pragma once

#include "FileHandle.h"

#include <string>
#include <sys/types.h>

namespace korval
{

class ReplacementFile
{
  public:
    enum class CommitStatus { Ok, WriteFailed, NotPlaced };

    ReplacementFile() = default;
    ~ReplacementFile() { discard(); }
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // False when the file cannot be made: the folder is missing or not writable, the target is a
    // regular file we may not write, or it is a folder, a device, a FIFO or a socket (only regular
    // files and links are ever replaced).
    bool create(const std::string &targetPath);

    bool isOpen() const { return m_file.isOpen(); }
    FileHandle &file() { return m_file; }

    // The permission bits the file gets at commit (initially those of the target it replaces, or
    // those of a newly created file).
    mode_t mode() const { return m_mode; }
    void setMode(mode_t mode) { m_mode = mode & 07777; }

    // Sets the permission bits, makes the data durable when an existing file is replaced (so a
    // crash cannot trade the old file for an empty one), and renames the file into place.
    // WriteFailed: the data could not be made durable; NotPlaced: the rename failed. Either way
    // the target is untouched and the new file is gone.
    CommitStatus commit();

    // Drops the unfinished file. Called by the destructor.
    void discard();

  private:
    bool createUnnamed(const std::string &folder);
    bool createNamed(const std::string &folder, const std::string &name);
    bool giveName();

    FileHandle m_file;
    std::string m_target;
    std::string m_folder;
    std::string m_name;      // the target's file name
    std::string m_temporary; // the temporary name in the folder, once it has one
    bool m_unnamed = false;
    bool m_replacesExisting = false;
    mode_t m_mode = 0;
    mode_t m_createdMode = 0;
};

namespace testing
{
// Makes every ReplacementFile use a named temporary file, as on file systems without unnamed ones
// (an in-process seam for the tests, not part of the exported interface).
class ScopedNamedTemporaryFiles
{
  public:
    ScopedNamedTemporaryFiles();
    ~ScopedNamedTemporaryFiles();
    ScopedNamedTemporaryFiles(const ScopedNamedTemporaryFiles &) = delete;
    ScopedNamedTemporaryFiles &operator=(const ScopedNamedTemporaryFiles &) = delete;
};
} // namespace testing

} // namespace korval
