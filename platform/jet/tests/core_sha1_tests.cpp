// The core's SHA-1 block functions on the processor's SHA extensions and on
// its vector units (SSSE3, AVX2) give the generic function's result for every
// chaining state and block: random ones, blocks of one byte value, single
// bits, unaligned blocks, chains of blocks, blocks two at a time; and the
// standard's digests of whole messages.
#include "platform/jet/detail/CoreSha1.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace core_sha1_tests {

namespace {

using State = std::array<uint32_t, 5>;
using Block = std::array<uint8_t, 64>;

const State kInitial = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u, 0xc3d2e1f0u};

State Generic(State h, const uint8_t* block)
{
    xav_sha1_block_generic(h.data(), block);
    return h;
}

using BlockFunction = void (*)(uint32_t*, const uint8_t*);

struct Implementation {
    const char* name;
    int (*available)();
    BlockFunction block;
};

void PrintTo(const Implementation& implementation, std::ostream* os)
{
    *os << implementation.name;
}

int Always()
{
    return 1;
}

// The AVX2 function on one block at a time.
void Avx2OneBlock(uint32_t* h, const uint8_t* block)
{
    xav_sha1_blocks_avx2(h, block, 1);
}

const Implementation kImplementations[] = {
    {"Generic", Always, xav_sha1_block_generic},
    {"Hardware", xav_sha1_hardware_available, xav_sha1_block_hardware},
    {"Avx2", xav_sha1_avx2_available, Avx2OneBlock},
    {"Ssse3", xav_sha1_ssse3_available, xav_sha1_block_ssse3},
};

// Each block function but the generic one, where the processor has what it
// needs, against the generic one.
class CoreSha1 : public ::testing::TestWithParam<Implementation> {
protected:
    void SetUp() override
    {
        if (!GetParam().available()) GTEST_SKIP() << "the processor lacks what " << GetParam().name << " needs";
    }
    State Tested(State h, const uint8_t* block) const
    {
        GetParam().block(h.data(), block);
        return h;
    }
};

// The standard's digests of whole messages, padded as the standard says.
class CoreSha1Digest : public CoreSha1 {
protected:
    std::string Digest(const std::string& message) const
    {
        std::string padded = message + '\x80';
        while (padded.size() % 64 != 56) padded += '\0';
        const uint64_t bits = uint64_t(message.size()) * 8;
        for (int i = 7; i >= 0; --i) padded += char(uint8_t(bits >> (8 * i)));
        State h = kInitial;
        for (size_t at = 0; at < padded.size(); at += 64)
            GetParam().block(h.data(), reinterpret_cast<const uint8_t*>(padded.data()) + at);
        char hex[41];
        for (int i = 0; i < 5; ++i) std::snprintf(hex + 8 * i, 9, "%08x", h[i]);
        return hex;
    }
};

} // namespace

TEST_P(CoreSha1Digest, KnownDigestsOfTheStandard)
{
    EXPECT_EQ(Digest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Digest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Digest(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST_P(CoreSha1, EdgeBlocksAndStates)
{
    std::vector<Block> blocks;
    for (int v : {0x00, 0xff, 0x80, 0x01, 0x5a}) {
        Block b;
        b.fill(uint8_t(v));
        blocks.push_back(b);
    }
    Block ramp;
    for (int i = 0; i < 64; ++i) ramp[i] = uint8_t(i);
    blocks.push_back(ramp);
    for (int bit = 0; bit < 512; ++bit) {
        Block b{};
        b[bit / 8] = uint8_t(1u << (bit % 8));
        blocks.push_back(b);
        b.fill(0xff);
        b[bit / 8] = uint8_t(~(1u << (bit % 8)));
        blocks.push_back(b);
    }
    const std::vector<State> states = {kInitial, State{}, State{~0u, ~0u, ~0u, ~0u, ~0u},
                                       State{1, 0, 0, 0, 0}, State{0, 0, 0, 0, 0x80000000u}};
    for (const State& h : states)
        for (size_t i = 0; i < blocks.size(); ++i)
            ASSERT_EQ(Tested(h, blocks[i].data()), Generic(h, blocks[i].data())) << "block " << i;
}

TEST_P(CoreSha1, RandomBlocksAtEveryAlignment)
{
    std::mt19937 rng(20261230);
    uint8_t buffer[64 + 16];
    for (int round = 0; round < 20000; ++round) {
        for (auto& c : buffer) c = uint8_t(rng());
        State h;
        for (auto& w : h) w = rng();
        const uint8_t* block = buffer + round % 16;
        ASSERT_EQ(Tested(h, block), Generic(h, block)) << "round " << round;
    }
}

TEST_P(CoreSha1, LongChainStaysTheSame)
{
    // Each result is the next state, as over the pages of a long file.
    std::mt19937 rng(7);
    State a = kInitial, b = kInitial;
    Block block;
    for (int i = 0; i < 100000; ++i) {
        for (auto& c : block) c = uint8_t(rng());
        a = Tested(a, block.data());
        b = Generic(b, block.data());
    }
    EXPECT_EQ(a, b);
}

// Runs of blocks, of every length up to a few, two at a time where the
// function does that, and through the function the core calls.
TEST(CoreSha1Blocks, RunsOfBlocksGiveTheChainOfSingleBlocks)
{
    std::mt19937 rng(11);
    std::vector<uint8_t> buffer(64 * 9 + 7);
    for (size_t n = 0; n <= 9; ++n) {
        for (auto& c : buffer) c = uint8_t(rng());
        const uint8_t* blocks = buffer.data() + n % 8;
        State h;
        for (auto& w : h) w = rng();
        State want = h;
        for (size_t i = 0; i < n; ++i) want = Generic(want, blocks + 64 * i);
        State chosen = h;
        xav_sha1_blocks(chosen.data(), blocks, n);
        EXPECT_EQ(chosen, want) << n << " blocks";
        if (xav_sha1_avx2_available()) {
            State avx2 = h;
            xav_sha1_blocks_avx2(avx2.data(), blocks, n);
            EXPECT_EQ(avx2, want) << n << " blocks on AVX2";
        }
    }
}

std::string ImplementationName(const ::testing::TestParamInfo<Implementation>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EachBlockFunction, CoreSha1Digest, ::testing::ValuesIn(kImplementations),
                         ImplementationName);
INSTANTIATE_TEST_SUITE_P(EachFastBlockFunction, CoreSha1, ::testing::ValuesIn(kImplementations + 1, std::end(kImplementations)),
                         ImplementationName);

} // namespace core_sha1_tests
