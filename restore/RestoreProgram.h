#pragma once

#include <string>

class BufferAllocator;
class DiskSpace;
class RestoreBoxes;

// The restore program's steps in order: ReadRestoreInfo, the save dialog (with the overwrite
// question; a folder chosen there gets the offered name), CheckFreeSpace, JoinPieces with its
// verification. Every failure ends the run after its box.
class RestoreProgram
{
  public:
    // kernelCopy: see PieceJoiner.
    RestoreProgram(RestoreBoxes &boxes, DiskSpace &disk, BufferAllocator &allocator, bool kernelCopy = true);

    // programPath: the running program's own file; currentFolder: where it was started. Pieces are
    // looked up in the program's folder, then in the current folder. Returns the exit status: 0 when
    // the file was restored whole, 1 otherwise.
    int run(const std::string &programPath, const std::string &currentFolder);

  private:
    RestoreBoxes &m_boxes;
    DiskSpace &m_disk;
    BufferAllocator &m_allocator;
    bool m_kernelCopy;
};
