#include "BodyCodec.h"

#include "FileHandle.h"

#include <algorithm>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korval {

namespace {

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

EncodeStatus encodeBody(FileHandle &source, int64_t n, FileHandle &target, int64_t blockPairs)
{
    if (n < 0)
        return EncodeStatus::ReadFailed;
    blockPairs = std::max<int64_t>(blockPairs, 1);
    const int64_t bodySize = n + 1;
    const int64_t frontEnd = n / 2 + 1;  // pairs k < frontEnd have a front byte
    const int64_t backEnd = (n + 1) / 2; // pairs k < backEnd have a back byte (for k = 0, the filler)
    const int64_t pairsPerBlock = std::min(blockPairs, frontEnd);

    auto front = allocate(pairsPerBlock);
    auto back = allocate(pairsPerBlock);
    auto out = allocate(2 * pairsPerBlock);
    if (!front || !back || !out)
        return EncodeStatus::ReadFailed;

    for (int64_t k0 = 0; k0 < frontEnd; k0 += pairsPerBlock) {
        const int64_t k1 = std::min(k0 + pairsPerBlock, frontEnd);
        if (n > 0 && source.readFullAt(front.get(), k1 - k0, k0) != k1 - k0)
            return EncodeStatus::ReadFailed;

        // Back bytes of pairs [kb0, kb1) are b[n-kb1+1 .. n-kb0], read as one block in file order.
        const int64_t kb0 = std::max<int64_t>(k0, 1);
        const int64_t kb1 = std::min(k1, backEnd);
        if (kb1 > kb0 && source.readFullAt(back.get(), kb1 - kb0, n - kb1 + 1) != kb1 - kb0)
            return EncodeStatus::ReadFailed;

        unsigned char *o = out.get();
        int64_t produced = 0;
        if (k0 == 0) {
            // Pair 0 is the first byte twice; an empty file has the single byte ~0.
            o[produced++] = static_cast<unsigned char>(n > 0 ? ~front[0] : 0xFF);
            if (n > 0)
                o[produced++] = static_cast<unsigned char>(~front[0]);
        }
        if (kb1 > kb0) {
            encodePairs(front.get() + (kb0 - k0), back.get() + (kb1 - kb0) - 1, kb1 - kb0, o + produced);
            produced += 2 * (kb1 - kb0);
        }
        // An even n ends with a front byte that has no back partner.
        const int64_t lastFront = std::max(kb1, std::max<int64_t>(k0, 1));
        for (int64_t k = lastFront; k < k1; ++k)
            o[produced++] = static_cast<unsigned char>(~front[k - k0]);

        const int64_t want = std::min(2 * k1, bodySize) - 2 * k0;
        if (produced != want)
            return EncodeStatus::ReadFailed;
        if (target.writeFull(o, produced) != produced)
            return EncodeStatus::WriteFailed;
    }
    return EncodeStatus::Ok;
}

DecodeResult decodeBody(FileHandle &source, int64_t n, int64_t protectedSize, FileHandle &target,
                        int64_t blockPairs)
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
    auto in = allocate(2 * perBlock);
    auto out = allocate(perBlock);
    if (!in || !out) {
        result.status = DecodeResult::FrontFailed;
        return result;
    }

    for (int64_t m0 = 0; m0 < frontCount; m0 += perBlock) {
        const int64_t m1 = std::min(m0 + perBlock, frontCount);
        const int64_t span = 2 * (m1 - m0) - 1;
        if (source.readFullAt(in.get(), span, kHeader + 2 * m0) != span) {
            result.status = DecodeResult::FrontFailed;
            return result;
        }
        takeEven(in.get(), m1 - m0, out.get());
        int64_t stored = target.writeFull(out.get(), m1 - m0);
        result.written += stored;
        if (stored != m1 - m0) {
            result.status = DecodeResult::WriteFailed;
            return result;
        }
    }

    for (int64_t t0 = 0; t0 < backCount; t0 += perBlock) {
        const int64_t t1 = std::min(t0 + perBlock, backCount);
        const int64_t high = backStart - 2 * t0;
        const int64_t low = backStart - 2 * (t1 - 1);
        const int64_t span = high - low + 1;
        if (source.readFullAt(in.get(), span, low) != span) {
            result.status = DecodeResult::BackFailed;
            return result;
        }
        takeEveryOtherBackward(in.get() + span - 1, t1 - t0, out.get());
        int64_t stored = target.writeFull(out.get(), t1 - t0);
        result.written += stored;
        if (stored != t1 - t0) {
            result.status = DecodeResult::WriteFailed;
            return result;
        }
    }
    return result;
}

} // namespace korval
