/*
 * Runs the restore program against the system's disk and a heap allocator.
 */
#include "CopyBuffer.h"
#include "DiskSpace.h"
#include "MendoMain.h"

int main(int, char **argv)
{
    SystemDiskSpace disk;
    HeapAllocator allocator;
    return runMendo(argv[0], disk, allocator);
}
