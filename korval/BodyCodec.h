// The protected body: the complemented plain bytes walked inward from both ends, in pairs (front,
// back). For a plain file b[0..n-1] the body has n + 1 bytes: body[2k] = ~b[k] for k = 0..n/2,
// body[1] = ~b[0] (a filler), body[2k+1] = ~b[n-k] for k = 1..ceil(n/2)-1.
//
// Both directions work in blocks: each step reads one block from the front of the source and one
// from the back and writes one block of the result, so a file is read and written once, in large
// transfers (straight from a mapping of the source where possible). Neither the block size nor the
// way of access changes the bytes produced.
#pragma once

#include "MappedSource.h"

#include <cstdint>

namespace korval
{

class FileHandle;

// Pairs per block by default: 512 KiB from each end, 1 MiB of body per write. Blocks of this size
// stay in the processor's cache between the read, the walk and the write, which is faster than larger ones.
constexpr int64_t kDefaultBlockPairs = int64_t(512) << 10;

enum class EncodeStatus { Ok, ReadFailed, WriteFailed };

// Writes the body of the n-byte file source to target at target's current position.
// Mapped access falls back to reading by itself when the file cannot be mapped.
EncodeStatus encodeBody(FileHandle &source, int64_t n, FileHandle &target, int64_t blockPairs = kDefaultBlockPairs,
                        SourceAccess access = SourceAccess::Mapped);

struct DecodeResult {
    enum Status { Ok, FrontFailed, BackFailed, WriteFailed } status = Ok;
    int64_t written = 0; // plain bytes stored in the target
};

// Restores the plain bytes of a protected file of protectedSize bytes whose header says n. The front
// pass reads every other byte from the start of the body, the back pass every other byte from the
// end of the file, as the format counts them. Bytes the file does not hold are not produced, so a
// truncated or lengthened file yields fewer bytes or different bytes, never a read outside the body.
// A null target takes the bytes without storing them (the pass is made only for its result).
DecodeResult decodeBody(FileHandle &source, int64_t n, int64_t protectedSize, FileHandle *target,
                        int64_t blockPairs = kDefaultBlockPairs, SourceAccess access = SourceAccess::Mapped);

// Restores the plain bytes of a protected file that is exactly n + 51 bytes long in a single pass
// from the front: each block of pairs yields front bytes and back bytes, each written at its place
// in target (positioned writes; target's file position is not used). A read failure gives
// FrontFailed, a short write WriteFailed.
DecodeResult decodeWholeBody(FileHandle &source, int64_t n, FileHandle &target, int64_t blockPairs = kDefaultBlockPairs,
                             SourceAccess access = SourceAccess::Mapped);

// The block transforms, exposed for the tests. encodePairs writes 2 * count bytes: out[2i] = ~front[i],
// out[2i+1] = ~backward[-i] (backward points at the last byte of the back block and steps down).
void encodePairs(const unsigned char *front, const unsigned char *backward, int64_t count, unsigned char *out);
// out[i] = ~in[2i] for i < count.
void takeEven(const unsigned char *in, int64_t count, unsigned char *out);
// out[i] = ~last[-2i] for i < count (walking down from last).
void takeEveryOtherBackward(const unsigned char *last, int64_t count, unsigned char *out);

} // namespace korval
