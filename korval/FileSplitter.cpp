#include "FileSplitter.h"

#include "FileHandle.h"
#include "MemoryBudget.h"
#include "PromptHandler.h"

#include <algorithm>
#include <cstdio>

namespace korval
{

namespace split
{
const char kPromptFormat[] = "No%d:ディスクを入れて下さい！！";
const char kPromptTitle[] = "分　割　中";
} // namespace split

namespace
{

// The working buffer: its nominal size (what one read of a piece asks for) and the memory that backs
// it, which is capped so that a huge piece size does not pin that much memory.
struct WorkBuffer {
    int64_t capacity = 0;
    Buffer memory;
    int64_t memorySize = 0;
};

WorkBuffer allocateWorkBuffer(int64_t pieceSize)
{
    WorkBuffer buffer;
    for (int i = 0; i <= split::kBufferSteps; ++i) {
        const int64_t want = pieceSize - split::kBufferStep * i;
        if (want <= 0)
            break;
        if (!budgetAllows(want))
            continue;
        const int64_t backing = std::min(want, split::kMaxTransfer);
        buffer.memory = tryAllocate(backing);
        if (buffer.memory) {
            buffer.capacity = want;
            buffer.memorySize = backing;
            return buffer;
        }
    }
    return buffer;
}

enum class MoveStatus { Ok, ReadFailed, ShortWrite };

// One read of the piece: up to amount bytes from source to piece. read tells how many came.
MoveStatus moveBlock(FileHandle &source, FileHandle &piece, WorkBuffer &buffer, int64_t amount, int64_t &read)
{
    read = 0;
    while (read < amount) {
        const int64_t want = std::min(amount - read, buffer.memorySize);
        const int64_t got = source.readFull(buffer.memory.get(), want);
        if (got < 0)
            return MoveStatus::ReadFailed;
        if (got > 0 && piece.writeFull(buffer.memory.get(), got) != got)
            return MoveStatus::ShortWrite;
        read += got;
        if (got < want)
            break;
    }
    return MoveStatus::Ok;
}

enum class PieceStatus { Created, NotCreated, IsSource };

// A piece that would be the source itself is never created: no disk change can make it possible.
PieceStatus createPiece(const FileHandle &source, const std::string &name, FileHandle &piece)
{
    if (sameFile(source.fd(), name.c_str()))
        return PieceStatus::IsSource;
    piece = FileHandle::createForWriting(name.c_str());
    return piece.isOpen() ? PieceStatus::Created : PieceStatus::NotCreated;
}

} // namespace

std::string pieceName(const char *pieceBase, int32_t piece)
{
    // Without a base there is no name to create: the pieces would land in whatever the current
    // folder is. An empty name fails like a missing disk.
    return pieceBase && *pieceBase ? std::string(pieceBase) + std::to_string(piece) : std::string();
}

int32_t splitFile(const char *sourcePath, const char *pieceBase, int32_t pieceSize)
{
    const int64_t size = pieceSize;
    WorkBuffer buffer = allocateWorkBuffer(size);
    if (!buffer.memory)
        return split::kNoBuffer;

    FileHandle source = FileHandle::openForReading(sourcePath);
    if (!source.isOpen())
        return split::kSourceNotOpened;

    int32_t piece = 1;
    FileHandle output;
    if (createPiece(source, pieceName(pieceBase, piece), output) != PieceStatus::Created)
        return split::kFirstPieceNotCreated;

    const int64_t capacity = buffer.capacity;
    for (;;) {
        int64_t filled = 0;
        for (int read = 1;; ++read) {
            if (read > split::kMaxReadsPerPiece)
                return split::kTooManyReads;
            const int64_t amount = size - read * capacity < 0 ? size - (read - 1) * capacity : capacity;
            filled += amount;
            int64_t got = 0;
            switch (moveBlock(source, output, buffer, amount, got)) {
            case MoveStatus::ReadFailed:
                return split::kReadFailed;
            case MoveStatus::ShortWrite:
                return split::kShortWrite;
            case MoveStatus::Ok:
                break;
            }
            if (got < amount)
                return piece;
            if (filled == size)
                break;
        }
        output.close();

        // Disk change: the next piece goes on the next disk. A piece that cannot be created (no disk,
        // a write-protected one) only asks again.
        char text[128];
        std::snprintf(text, sizeof text, split::kPromptFormat, piece + 1);
        for (;;) {
            if (prompt(text, split::kPromptTitle, split::kPromptStyle) != kAnswerOk)
                return split::kCancelled;
            const PieceStatus status = createPiece(source, pieceName(pieceBase, piece + 1), output);
            if (status == PieceStatus::IsSource)
                return split::kFirstPieceNotCreated;
            if (status == PieceStatus::Created)
                break;
        }
        ++piece;
    }
}

} // namespace korval
