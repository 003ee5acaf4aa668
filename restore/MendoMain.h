#pragma once

class BufferAllocator;
class DiskSpace;

// Runs the restore program: finds its own file through the system (/proc/self/exe), shows its boxes
// as windows when a display can be opened and on the terminal otherwise. argv0 is used only when the
// system cannot tell the program's path. kernelCopy: see PieceJoiner. Returns the exit status.
int runMendo(const char *argv0, DiskSpace &disk, BufferAllocator &allocator, bool kernelCopy = true);
