// The inner step of restoring a protected body: a run of (front, back) byte pairs taken apart in one
// pass. For i < count: front[i] = ~pairs[2i], and the back bytes land in file order, reversed, ending
// just before backEnd: backEnd[-1 - i] = ~pairs[2i + 1].
//
// splitPairs picks the widest byte shuffle the processor offers (AVX2, SSSE3) once, and the plain
// loop otherwise; every variant gives the same bytes.
#pragma once

#include <cstdint>

namespace korval
{

void splitPairs(const unsigned char *pairs, int64_t count, unsigned char *front, unsigned char *backEnd);

// The variants, for the tests. A variant the processor (or the compiler) lacks is null.
using SplitPairsFunction = void (*)(const unsigned char *, int64_t, unsigned char *, unsigned char *);
void splitPairsPlain(const unsigned char *pairs, int64_t count, unsigned char *front, unsigned char *backEnd);
SplitPairsFunction splitPairsSsse3();
SplitPairsFunction splitPairsAvx2();

} // namespace korval
