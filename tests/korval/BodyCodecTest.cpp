// The protected body, produced and consumed in blocks from both ends, compared with the walk as the
// format defines it, pair by pair.
#include "BodyCodec.h"
#include "FileHandle.h"
#include "KorvalTestSupport.h"
#include "PairSplit.h"

using namespace korval;
using namespace korvaltest;

namespace
{

// The walk exactly as defined: pairs (front, back), front written while 2k <= n, back while 2k < n,
// pair 0 = (~b[0], ~b[0]); an empty file gives 0xFF.
Bytes referenceBody(const Bytes &b)
{
    // The body is always n + 1 bytes. Trace for n = 4: k = 0 writes ~b0 twice; k = 1 writes ~b1
    // and ~b3; k = 2 writes ~b2, then stops because 4 >= 4.
    const int64_t n = int64_t(b.size());
    if (n == 0)
        return Bytes{0xFF};
    Bytes body;
    for (int64_t k = 0;; ++k) {
        // For n = 5 the walk runs through k = 2, writing ~b2 and then ~b3 because 4 < 5; at k = 3,
        // 6 > 5 ends it.
        if (2 * k > n)
            break;
        body.push_back(static_cast<unsigned char>(~b[size_t(k)]));
        if (k == 0) {
            body.push_back(static_cast<unsigned char>(~b[0]));
            continue;
        }
        if (2 * k >= n)
            break;
        body.push_back(static_cast<unsigned char>(~b[size_t(n - k)]));
    }
    return body;
}

class KorvalBodyCodecTest : public TempFolderTest
{
  protected:
    // Writes the plain bytes to a file, encodes them from that file into another with the given
    // block size and access mode, and returns what was written.
    Bytes encode(const Bytes &plain, int64_t blockPairs, SourceAccess access)
    {
        writeBytes(path("plain"), plain);
        FileHandle source = FileHandle::openForReading(path("plain").c_str());
        FileHandle target = FileHandle::createForWriting(path("body").c_str());
        EXPECT_EQ(EncodeStatus::Ok, encodeBody(source, int64_t(plain.size()), target, blockPairs, access));
        target.close();
        return readBytes(path("body"));
    }

    enum class Pass { TwoPasses, SinglePass };

    Bytes decode(const Bytes &body, int64_t n, int64_t blockPairs, SourceAccess access, Pass pass)
    {
        // The body sits after 50 zero bytes in the protected file. The two-pass decoder is also
        // given the whole file size, while the single-pass decoder gets only n.
        Bytes file(50, 0);
        file.insert(file.end(), body.begin(), body.end());
        writeBytes(path("protected"), file);
        FileHandle source = FileHandle::openForReading(path("protected").c_str());
        FileHandle target = FileHandle::createForWriting(path("restored").c_str());
        const DecodeResult result = pass == Pass::TwoPasses
                                        ? decodeBody(source, n, int64_t(file.size()), &target, blockPairs, access)
                                        : decodeWholeBody(source, n, target, blockPairs, access);
        EXPECT_EQ(DecodeResult::Ok, result.status);
        EXPECT_EQ(n, result.written);
        target.close();
        return readBytes(path("restored"));
    }
};

TEST(KorvalBodyWalk, SmallBodiesFollowTheWalk)
{
    const Bytes b4{1, 2, 3, 4};
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0xFD, 0xFB, 0xFC}), referenceBody(b4)); // ~b0 ~b0 ~b1 ~b3 ~b2
    const Bytes b5{1, 2, 3, 4, 5};
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0xFD, 0xFA, 0xFC, 0xFB}), referenceBody(b5)); // ~b0 ~b0 ~b1 ~b4 ~b2 ~b3
}

TEST_F(KorvalBodyCodecTest, EveryBlockSizeGivesTheSameBody)
{
    // The block sizes include 1, sizes on both sides of 16 and 32, and the default, so block edges
    // land at many positions relative to the middle of each file.
    const int64_t blockSizes[] = {1, 2, 3, 7, 16, 17, 31, 33, 64, 1000, kDefaultBlockPairs};
    for (size_t n : {size_t(0), size_t(1), size_t(2), size_t(3), size_t(31), size_t(32), size_t(33), size_t(34),
                     size_t(63), size_t(64), size_t(65), size_t(257), size_t(4096), size_t(4099)}) {
        // Seeding with the length gives each size its own data that is the same on every run.
        const Bytes plain = randomBytes(n, unsigned(n) + 11);
        const Bytes expected = referenceBody(plain);
        for (int64_t block : blockSizes) {
            if (n > 300 && block < 16)
                continue; // tiny blocks on small files already walk every boundary case
            for (SourceAccess access : {SourceAccess::Mapped, SourceAccess::Read}) {
                // Each body must equal the reference byte for byte for both access modes, and must
                // then decode back to the plain bytes through both decoders.
                const Bytes body = encode(plain, block, access);
                ASSERT_EQ(expected, body) << "n=" << n << " block=" << block << " read=" << int(access);
                for (Pass pass : {Pass::TwoPasses, Pass::SinglePass})
                    ASSERT_EQ(plain, decode(body, int64_t(n), block, access, pass))
                        << "n=" << n << " block=" << block << " pass=" << int(pass);
            }
        }
    }
}

TEST(KorvalBodyCodecBlocks, VectorAndByteLoopsAgree)
{
    // Lengths around the 16-byte vector width, at unaligned addresses.
    for (int64_t count = 0; count <= 70; ++count) {
        const Bytes in = randomBytes(size_t(2 * count + 40), unsigned(count));
        Bytes pairs(size_t(2 * count + 2), 0);
        // encodePairs interleaves inverted bytes taken forward from in+1 with inverted bytes taken
        // backward from in+20+count. The output starts at an odd offset, so the stores are
        // unaligned.
        encodePairs(in.data() + 1, in.data() + 20 + count, count, pairs.data() + 1);
        Bytes even(size_t(count + 1), 0);
        // takeEven takes every second byte going forward from in+3; takeEveryOtherBackward takes
        // every second byte going down from in+2*count+1. Both are only called with count > 0.
        if (count > 0)
            takeEven(in.data() + 3, count, even.data());
        Bytes backward(size_t(count + 1), 0);
        if (count > 0)
            takeEveryOtherBackward(in.data() + 2 * count + 1, count, backward.data());
        for (int64_t i = 0; i < count; ++i) {
            ASSERT_EQ(static_cast<unsigned char>(~in[size_t(1 + i)]), pairs[size_t(1 + 2 * i)]) << count;
            ASSERT_EQ(static_cast<unsigned char>(~in[size_t(20 + count - i)]), pairs[size_t(2 + 2 * i)]) << count;
            ASSERT_EQ(static_cast<unsigned char>(~in[size_t(3 + 2 * i)]), even[size_t(i)]) << count;
            ASSERT_EQ(static_cast<unsigned char>(~in[size_t(2 * count + 1 - 2 * i)]), backward[size_t(i)]) << count;
        }
    }
}

TEST(KorvalBodyCodecBlocks, EveryPairSplitterAgreesWithThePlainLoop)
{
    // The chosen splitter and the plain loop always run; the SSSE3 and AVX2 versions run only when
    // their getters return a function.
    std::vector<std::pair<const char *, SplitPairsFunction>> variants = {{"chosen", &splitPairs},
                                                                         {"plain", &splitPairsPlain}};
    if (splitPairsSsse3())
        variants.emplace_back("ssse3", splitPairsSsse3());
    if (splitPairsAvx2())
        variants.emplace_back("avx2", splitPairsAvx2());
    // Counts around the 16- and 32-pair vector widths, at odd addresses; the bytes beyond each
    // output must stay untouched.
    for (int64_t count = 0; count <= 140; ++count) {
        const Bytes in = randomBytes(size_t(2 * count + 1), unsigned(count) + 77);
        for (const auto &[name, split] : variants) {
            // The 0xAA fill on both sides of each output catches any write one byte outside it.
            Bytes front(size_t(count + 2), 0xAA);
            Bytes back(size_t(count + 2), 0xAA);
            // The back pointer is one past the last slot, and the splitter fills downward below
            // it. With count = 2 the result is front[1] = ~in[1], front[2] = ~in[3], back[2] =
            // ~in[2], back[1] = ~in[4].
            split(in.data() + 1, count, front.data() + 1, back.data() + 1 + count);
            for (int64_t i = 0; i < count; ++i) {
                ASSERT_EQ(static_cast<unsigned char>(~in[size_t(1 + 2 * i)]), front[size_t(1 + i)]) << name << count;
                ASSERT_EQ(static_cast<unsigned char>(~in[size_t(2 + 2 * i)]), back[size_t(count - i)])
                    << name << " " << count << " " << i;
            }
            EXPECT_EQ(0xAA, front.front());
            EXPECT_EQ(0xAA, front.back());
            EXPECT_EQ(0xAA, back.front());
            EXPECT_EQ(0xAA, back.back());
        }
    }
}

TEST_F(KorvalBodyCodecTest, FileCutShortWhileMappedFailsInsteadOfCrashing)
{
    writeBytes(path("shrinking"), randomBytes(65536, 3));
    FileHandle file = FileHandle::openForReading(path("shrinking").c_str());
    // The source maps 64 KiB in 4096-byte blocks, and fetch hands back a pointer 40000 bytes in.
    // Once the file is truncated to nothing, reading that page raises a bus error, which
    // guardedRun must turn into false.
    MappedSource blocks(file, 65536, 4096, SourceAccess::Mapped);
    ASSERT_TRUE(blocks.mapped());
    const unsigned char *far = blocks.fetch(0, 40000, 1);
    ASSERT_NE(nullptr, far);
    ASSERT_EQ(0, ::truncate(path("shrinking").c_str(), 0));

    struct Touch {
        const unsigned char *at;
        unsigned char seen;
    } touch{far, 0};
    auto work = [](void *context) {
        auto *t = static_cast<Touch *>(context);
        // The volatile read keeps the load from being optimised away, so the access really happens
        // inside the guard.
        t->seen = *static_cast<const volatile unsigned char *>(t->at);
    };
    EXPECT_FALSE(blocks.guardedRun(work, &touch));
    // The guard is gone afterwards and a second walk is guarded again.
    EXPECT_FALSE(blocks.guardedRun(work, &touch));
}

TEST_F(KorvalBodyCodecTest, SourceCutShortAfterSizingFails)
{
    // The source lost its end after it was sized: a read failure, not a crash.
    writeBytes(path("plain"), randomBytes(100000, 4));
    FileHandle source = FileHandle::openForReading(path("plain").c_str());
    // The handle is opened before truncation, so encodeBody is told 100000 bytes while only 1000
    // remain; both access modes must report ReadFailed.
    ASSERT_EQ(0, ::truncate(path("plain").c_str(), 1000));
    FileHandle target = FileHandle::createForWriting(path("body").c_str());
    EXPECT_EQ(EncodeStatus::ReadFailed, encodeBody(source, 100000, target, 4096, SourceAccess::Mapped));
    EXPECT_EQ(EncodeStatus::ReadFailed, encodeBody(source, 100000, target, 4096, SourceAccess::Read));
}

} // namespace
