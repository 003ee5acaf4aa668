#include "PairSplit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KORVAL_X86 1
#endif

namespace korval
{

void splitPairsPlain(const unsigned char *pairs, int64_t count, unsigned char *front, unsigned char *backEnd)
{
    for (int64_t i = 0; i < count; ++i) {
        front[i] = static_cast<unsigned char>(~pairs[2 * i]);
        backEnd[-1 - i] = static_cast<unsigned char>(~pairs[2 * i + 1]);
    }
}

#if KORVAL_X86

namespace
{

// Within 16 bytes of pairs: the 8 front bytes to the low half, the 8 back bytes reversed to the high.
#define KORVAL_SPLIT_MASK 0, 2, 4, 6, 8, 10, 12, 14, 15, 13, 11, 9, 7, 5, 3, 1

__attribute__((target("ssse3"))) void splitSsse3(const unsigned char *pairs, int64_t count, unsigned char *front,
                                                 unsigned char *backEnd)
{
    const __m128i mask = _mm_setr_epi8(KORVAL_SPLIT_MASK);
    const __m128i ones = _mm_set1_epi8(char(0xFF));
    int64_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pairs + 2 * i)), mask);
        const __m128i b =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pairs + 2 * i + 16)), mask);
        // Pairs i..i+7 come from a, i+8..i+15 from b; backwards, b's back bytes come first.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(front + i), _mm_xor_si128(_mm_unpacklo_epi64(a, b), ones));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(backEnd - i - 16), _mm_xor_si128(_mm_unpackhi_epi64(b, a), ones));
    }
    splitPairsPlain(pairs + 2 * i, count - i, front + i, backEnd - i);
}

__attribute__((target("avx2"))) void splitAvx2(const unsigned char *pairs, int64_t count, unsigned char *front,
                                               unsigned char *backEnd)
{
    const __m256i mask = _mm256_setr_epi8(KORVAL_SPLIT_MASK, KORVAL_SPLIT_MASK);
    const __m256i ones = _mm256_set1_epi8(char(0xFF));
    int64_t i = 0;
    for (; i + 32 <= count; i += 32) {
        // Each 128-bit lane is split on its own: lanes a0 a1 b0 b1 hold pairs i, i+8, i+16, i+24.
        const __m256i a =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(pairs + 2 * i)), mask);
        const __m256i b =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(pairs + 2 * i + 32)), mask);
        // Fronts: lo(a, b) is a0 b0 | a1 b1 by quadword, to be ordered a0 a1 b0 b1.
        const __m256i fronts = _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(a, b), _MM_SHUFFLE(3, 1, 2, 0));
        // Backs: hi(b, a) is b0 a0 | b1 a1, to be ordered b1 b0 a1 a0.
        const __m256i backs = _mm256_permute4x64_epi64(_mm256_unpackhi_epi64(b, a), _MM_SHUFFLE(1, 3, 0, 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(front + i), _mm256_xor_si256(fronts, ones));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(backEnd - i - 32), _mm256_xor_si256(backs, ones));
    }
    splitSsse3(pairs + 2 * i, count - i, front + i, backEnd - i);
}

SplitPairsFunction chosenVariant()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return &splitAvx2;
    if (__builtin_cpu_supports("ssse3"))
        return &splitSsse3;
    return &splitPairsPlain;
}

} // namespace

SplitPairsFunction splitPairsSsse3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") ? &splitSsse3 : nullptr;
}

SplitPairsFunction splitPairsAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &splitAvx2 : nullptr;
}

void splitPairs(const unsigned char *pairs, int64_t count, unsigned char *front, unsigned char *backEnd)
{
    static const SplitPairsFunction chosen = chosenVariant();
    chosen(pairs, count, front, backEnd);
}

#else

SplitPairsFunction splitPairsSsse3()
{
    return nullptr;
}

SplitPairsFunction splitPairsAvx2()
{
    return nullptr;
}

void splitPairs(const unsigned char *pairs, int64_t count, unsigned char *front, unsigned char *backEnd)
{
    splitPairsPlain(pairs, count, front, backEnd);
}

#endif

} // namespace korval
