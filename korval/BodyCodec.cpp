#include "BodyCodec.h"

#include "FileHandle.h"
#include "PairSplit.h"

#include <algorithm>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korval
{

namespace
{

constexpr int64_t kHeader = 50;

std::unique_ptr<unsigned char[]> allocate(int64_t bytes)
{
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size_t(std::max<int64_t>(bytes, 1))]);
}

#if defined(__SSE2__)
// The 16 bytes of v in reverse order.
inline __m128i reverseBytes(__m128i v)
{
    v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}
#endif

} // namespace

void encodePairs(const unsigned char *front, const unsigned char *backward, int64_t count, unsigned char *out)
{
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i ones = _mm_set1_epi8(char(0xFF));
    for (; i + 16 <= count; i += 16) {
        __m128i f = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(front + i)), ones);
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(backward - i - 15));
        b = _mm_xor_si128(reverseBytes(b), ones);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 2 * i), _mm_unpacklo_epi8(f, b));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 2 * i + 16), _mm_unpackhi_epi8(f, b));
    }
#endif
    for (; i < count; ++i) {
        out[2 * i] = static_cast<unsigned char>(~front[i]);
        out[2 * i + 1] = static_cast<unsigned char>(~*(backward - i));
    }
}

void takeEven(const unsigned char *in, int64_t count, unsigned char *out)
{
    int64_t i = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi16(0x00FF);
    // 32 input bytes hold 16 wanted ones at even places; the input ends at the last wanted byte, so
    // a full 32-byte load needs one more wanted byte after the block.
    for (; i + 16 < count; i += 16) {
        __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 2 * i)), low);
        __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 2 * i + 16)), low);
        __m128i packed = _mm_packus_epi16(a, b);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_xor_si128(packed, _mm_set1_epi8(char(0xFF))));
    }
#endif
    for (; i < count; ++i)
        out[i] = static_cast<unsigned char>(~in[2 * i]);
}

void takeEveryOtherBackward(const unsigned char *last, int64_t count, unsigned char *out)
{
    int64_t i = 0;
#if defined(__SSE2__)
    // The 32 bytes ending at last - 2i hold the next 16 wanted bytes at odd places; the input begins at
    // the last wanted byte, so a full load needs one more wanted byte beyond the block.
    for (; i + 16 < count; i += 16) {
        const unsigned char *start = last - 2 * i - 31;
        __m128i a = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(start)), 8);
        __m128i b = _mm_srli_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(start + 16)), 8);
        __m128i packed = _mm_xor_si128(reverseBytes(_mm_packus_epi16(a, b)), _mm_set1_epi8(char(0xFF)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), packed);
    }
#endif
    for (; i < count; ++i)
        out[i] = static_cast<unsigned char>(~*(last - 2 * i));
}

namespace
{

// One block of the walk, done inside the source's fault guard: only raw pointers here.
struct EncodeStep {
    const unsigned char *front; // b[k0 .. k1)
    const unsigned char *back;  // b[n-kb1+1 .. n-kb0], file order
    int64_t n, k0, k1, kb0, kb1;
    unsigned char *out;
    int64_t produced;
};

void encodeStep(void *context)
{
    auto &s = *static_cast<EncodeStep *>(context);
    unsigned char *o = s.out;
    int64_t produced = 0;
    if (s.k0 == 0) {
        // Pair 0 is the first byte twice; an empty file has the single byte ~0.
        o[produced++] = static_cast<unsigned char>(s.n > 0 ? ~s.front[0] : 0xFF);
        if (s.n > 0)
            o[produced++] = static_cast<unsigned char>(~s.front[0]);
    }
    if (s.kb1 > s.kb0) {
        encodePairs(s.front + (s.kb0 - s.k0), s.back + (s.kb1 - s.kb0) - 1, s.kb1 - s.kb0, o + produced);
        produced += 2 * (s.kb1 - s.kb0);
    }
    // An even n ends with a front byte that has no back partner.
    const int64_t lastFront = std::max(s.kb1, std::max<int64_t>(s.k0, 1));
    for (int64_t k = lastFront; k < s.k1; ++k)
        o[produced++] = static_cast<unsigned char>(~s.front[k - s.k0]);
    s.produced = produced;
}

struct TakeStep {
    const unsigned char *in; // the first wanted byte (forward) or the last one (backward)
    int64_t count;
    unsigned char *out;
    bool backward;
};

void takeStep(void *context)
{
    auto &s = *static_cast<TakeStep *>(context);
    if (s.backward)
        takeEveryOtherBackward(s.in, s.count, s.out);
    else
        takeEven(s.in, s.count, s.out);
}

} // namespace

EncodeStatus encodeBody(FileHandle &source, int64_t n, FileHandle &target, int64_t blockPairs, SourceAccess access)
{
    if (n < 0)
        return EncodeStatus::ReadFailed;
    blockPairs = std::max<int64_t>(blockPairs, 1);
    const int64_t bodySize = n + 1;
    const int64_t frontEnd = n / 2 + 1;  // pairs k < frontEnd have a front byte
    const int64_t backEnd = (n + 1) / 2; // pairs k < backEnd have a back byte (for k = 0, the filler)
    const int64_t pairsPerBlock = std::min(blockPairs, frontEnd);

    MappedSource blocks(source, n, pairsPerBlock, access);
    auto out = allocate(2 * pairsPerBlock);
    if (!blocks.ready() || !out)
        return EncodeStatus::ReadFailed;

    for (int64_t k0 = 0; k0 < frontEnd; k0 += pairsPerBlock) {
        EncodeStep step{};
        step.n = n;
        step.k0 = k0;
        step.k1 = std::min(k0 + pairsPerBlock, frontEnd);
        // Back bytes of pairs [kb0, kb1) are b[n-kb1+1 .. n-kb0], one block in file order.
        step.kb0 = std::max<int64_t>(k0, 1);
        step.kb1 = std::min(step.k1, backEnd);
        step.out = out.get();
        if (n > 0 && !(step.front = blocks.fetch(0, k0, step.k1 - k0)))
            return EncodeStatus::ReadFailed;
        if (step.kb1 > step.kb0 && !(step.back = blocks.fetch(1, n - step.kb1 + 1, step.kb1 - step.kb0)))
            return EncodeStatus::ReadFailed;
        if (!blocks.guardedRun(&encodeStep, &step))
            return EncodeStatus::ReadFailed;
        blocks.release(k0, step.k1 - k0, MappedSource::Walk::Forward);
        if (step.kb1 > step.kb0)
            blocks.release(n - step.kb1 + 1, step.kb1 - step.kb0, MappedSource::Walk::Backward);

        const int64_t want = std::min(2 * step.k1, bodySize) - 2 * k0;
        if (step.produced != want)
            return EncodeStatus::ReadFailed;
        if (target.writeFull(out.get(), want) != want)
            return EncodeStatus::WriteFailed;
    }
    return EncodeStatus::Ok;
}

DecodeResult decodeBody(FileHandle &source, int64_t n, int64_t protectedSize, FileHandle *target, int64_t blockPairs,
                        SourceAccess access)
{
    DecodeResult result;
    blockPairs = std::max<int64_t>(blockPairs, 1);
    const int64_t size = protectedSize;

    // Front pass: b[0..n/2] from the body's even places, as far as the file holds them.
    int64_t frontCount = n >= 1 ? n / 2 + 1 : 0;
    const int64_t frontAvailable = size > kHeader ? (size - kHeader + 1) / 2 : 0;
    frontCount = std::min(frontCount, frontAvailable);

    // Back pass: counted from the end of the file, every other byte walking down, never into the
    // header or the body's first byte.
    int64_t backCount = 0;
    int64_t backStart = 0;
    if (n >= 1) {
        backCount = n % 2 == 1 ? n / 2 : n / 2 - 1;
        backStart = n % 2 == 1 ? size - 1 : size - 2;
        const int64_t backAvailable = backStart > kHeader ? (backStart - kHeader - 1) / 2 + 1 : 0;
        backCount = std::min(backCount, backAvailable);
    }

    const int64_t perBlock = std::max<int64_t>(1, std::min(blockPairs, std::max(frontCount, backCount)));
    MappedSource blocks(source, size, 2 * perBlock, access);
    auto out = allocate(perBlock);
    if (!blocks.ready() || !out) {
        result.status = DecodeResult::FrontFailed;
        return result;
    }

    // One pass: count bytes, block by block, forward from first or backward from first.
    auto pass = [&](int64_t count, int64_t first, bool backward) {
        for (int64_t i0 = 0; i0 < count; i0 += perBlock) {
            const int64_t i1 = std::min(i0 + perBlock, count);
            const int64_t span = 2 * (i1 - i0) - 1;
            const int64_t low = backward ? first - 2 * (i1 - 1) : first + 2 * i0;
            const unsigned char *in = blocks.fetch(0, low, span);
            TakeStep step{in ? (backward ? in + span - 1 : in) : nullptr, i1 - i0, out.get(), backward};
            if (!in || !blocks.guardedRun(&takeStep, &step))
                return backward ? DecodeResult::BackFailed : DecodeResult::FrontFailed;
            blocks.release(low, span, backward ? MappedSource::Walk::Backward : MappedSource::Walk::Forward);
            const int64_t stored = target ? target->writeFull(out.get(), i1 - i0) : i1 - i0;
            result.written += stored;
            if (stored != i1 - i0)
                return DecodeResult::WriteFailed;
        }
        return DecodeResult::Ok;
    };

    result.status = pass(frontCount, kHeader, false);
    if (result.status == DecodeResult::Ok)
        result.status = pass(backCount, backStart, true);
    return result;
}

namespace
{

// One block of the single pass: body bytes [2 k0, 2 k0 + 2 full + tail) taken apart into the plain
// bytes they hold, inside the source's fault guard.
struct SplitStep {
    const unsigned char *in;
    int64_t full; // pairs with both bytes in the block
    bool tail;    // an even n ends with one front byte alone
    unsigned char *front;
    unsigned char *back; // full bytes, in file order
};

void splitStep(void *context)
{
    auto &s = *static_cast<SplitStep *>(context);
    splitPairs(s.in, s.full, s.front, s.back + s.full);
    if (s.tail)
        s.front[s.full] = static_cast<unsigned char>(~s.in[2 * s.full]);
}

} // namespace

DecodeResult decodeWholeBody(FileHandle &source, int64_t n, FileHandle &target, int64_t blockPairs, SourceAccess access)
{
    DecodeResult result;
    if (n <= 0) // an empty file's body is the single byte ~0 and holds nothing
        return result;
    blockPairs = std::max<int64_t>(blockPairs, 1);
    const int64_t pairs = n / 2 + 1;       // pairs k < pairs have a front byte b[k]
    const int64_t fullPairs = (n + 1) / 2; // pairs k < fullPairs also have a back byte (for k = 0, the filler)
    const int64_t perBlock = std::min(blockPairs, pairs);

    MappedSource blocks(source, kHeader + n + 1, 2 * perBlock, access);
    auto front = allocate(perBlock);
    auto back = allocate(perBlock);
    if (!blocks.ready() || !front || !back) {
        result.status = DecodeResult::FrontFailed;
        return result;
    }

    for (int64_t k0 = 0; k0 < pairs; k0 += perBlock) {
        const int64_t k1 = std::min(k0 + perBlock, pairs);
        SplitStep step{};
        step.full = std::max<int64_t>(0, std::min(k1, fullPairs) - k0);
        step.tail = k1 > fullPairs;
        step.front = front.get();
        step.back = back.get();
        const int64_t span = 2 * step.full + (step.tail ? 1 : 0);
        const int64_t offset = kHeader + 2 * k0;
        step.in = blocks.fetch(0, offset, span);
        if (!step.in || !blocks.guardedRun(&splitStep, &step)) {
            result.status = DecodeResult::FrontFailed;
            return result;
        }
        blocks.release(offset, span, MappedSource::Walk::Forward);

        // Fronts b[k0 .. k1) go to k0; backs b[n-k] of pairs k0 .. k0+full-1 end at n - k0, less
        // pair 0's filler, which is the last of them.
        const int64_t frontCount = k1 - k0;
        const int64_t backCount = step.full - (k0 == 0 ? 1 : 0);
        const int64_t backOffset = n - k0 - step.full + 1;
        if (target.writeFullAt(front.get(), frontCount, k0) != frontCount ||
            (backCount > 0 && target.writeFullAt(back.get(), backCount, backOffset) != backCount)) {
            result.status = DecodeResult::WriteFailed;
            return result;
        }
        result.written += frontCount + backCount;
    }
    return result;
}

} // namespace korval
