// The splitting engine behind FileSeparateGo: cuts a file into numbered pieces, one per disk, with a
// disk prompt between pieces (result codes in korval.h).
#pragma once

#include <cstdint>
#include <string>

namespace korval
{

namespace split
{
constexpr int32_t kNoBuffer = -1;
constexpr int32_t kSourceNotOpened = -2;
constexpr int32_t kFirstPieceNotCreated = -3;
constexpr int32_t kReadFailed = -4;
constexpr int32_t kShortWrite = -5;
constexpr int32_t kCancelled = -6;
constexpr int32_t kTooManyReads = -10;

// The buffer steps down by this much, at most kBufferSteps times, when memory is short.
constexpr int64_t kBufferStep = 100000;
constexpr int kBufferSteps = 11;
// A piece may take at most this many reads of the working buffer.
constexpr int kMaxReadsPerPiece = 11;
// The buffer's size decides how a piece is read, but never more than this is held in memory at once:
// a larger read is carried out in transfers of this size.
constexpr int64_t kMaxTransfer = int64_t(8) << 20;

extern const char kPromptFormat[];  // "No%d:ディスクを入れて下さい！！"
extern const char kPromptTitle[];   // "分　割　中"
constexpr int32_t kPromptStyle = 1; // OK/Cancel
} // namespace split

std::string pieceName(const char *pieceBase, int32_t piece);

int32_t splitFile(const char *sourcePath, const char *pieceBase, int32_t pieceSize);

} // namespace korval
