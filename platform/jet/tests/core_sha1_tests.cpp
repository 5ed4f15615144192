// The core's SHA-1 block function on the processor's SHA extensions gives the
// generic function's result for every chaining state and block: random ones,
// blocks of one byte value, single bits, unaligned blocks, chains of blocks.
#include "platform/jet/detail/CoreSha1.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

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

State Hardware(State h, const uint8_t* block)
{
    xav_sha1_block_hardware(h.data(), block);
    return h;
}

class CoreSha1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!xav_sha1_hardware_available()) GTEST_SKIP() << "no SHA extensions on this processor";
    }
};

// "abc", padded: the one-block digest of the standard's example.
Block AbcBlock()
{
    Block b{};
    b[0] = 'a', b[1] = 'b', b[2] = 'c', b[3] = 0x80, b[63] = 24;
    return b;
}

} // namespace

TEST(CoreSha1Generic, KnownDigestOfOneBlock)
{
    const Block b = AbcBlock();
    const State want = {0xa9993e36u, 0x4706816au, 0xba3e2571u, 0x7850c26cu, 0x9cd0d89du};
    EXPECT_EQ(Generic(kInitial, b.data()), want);
}

TEST_F(CoreSha1, KnownDigestOfOneBlock)
{
    const Block b = AbcBlock();
    EXPECT_EQ(Hardware(kInitial, b.data()), Generic(kInitial, b.data()));
}

TEST_F(CoreSha1, EdgeBlocksAndStates)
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
            ASSERT_EQ(Hardware(h, blocks[i].data()), Generic(h, blocks[i].data())) << "block " << i;
}

TEST_F(CoreSha1, RandomBlocksAtEveryAlignment)
{
    std::mt19937 rng(20261230);
    uint8_t buffer[64 + 16];
    for (int round = 0; round < 20000; ++round) {
        for (auto& c : buffer) c = uint8_t(rng());
        State h;
        for (auto& w : h) w = rng();
        const uint8_t* block = buffer + round % 16;
        ASSERT_EQ(Hardware(h, block), Generic(h, block)) << "round " << round;
    }
}

TEST_F(CoreSha1, LongChainStaysTheSame)
{
    // Each result is the next state, as over the pages of a long file.
    std::mt19937 rng(7);
    State a = kInitial, b = kInitial;
    Block block;
    for (int i = 0; i < 100000; ++i) {
        for (auto& c : block) c = uint8_t(rng());
        a = Hardware(a, block.data());
        b = Generic(b, block.data());
    }
    EXPECT_EQ(a, b);
}

} // namespace core_sha1_tests
