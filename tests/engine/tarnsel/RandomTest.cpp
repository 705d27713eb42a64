// The engine's 16-bit generator against a model written from its recurrence.
#include "engine/tarnsel/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using tarnsel::nextRandom;
using tarnsel::seedRandom;

// The recurrence as stated, kept deliberately plain: 16 entries from the
// linear congruence, 16 shuffle swaps, then each draw returns the entry the
// new seed selects and stores the new seed's low half there.
class ModelGenerator {
public:
    explicit ModelGenerator(std::uint32_t seed) : seed_(seed)
    {
        for (int i = 0; i < 16; ++i) {
            advance();
            table_[i] = seed_ % 65536u;
        }
        for (int k = 0; k < 16; ++k) {
            advance();
            std::swap(table_[k], table_[(seed_ / 4096u) % 16u]);
        }
    }

    std::uint16_t next()
    {
        advance();
        const unsigned j = (seed_ / 4096u) % 16u;
        const std::uint32_t result = table_[j];
        table_[j] = seed_ % 65536u;
        return static_cast<std::uint16_t>(result);
    }

private:
    void advance() { seed_ = static_cast<std::uint32_t>(seed_ * 39421ull + 1ull); }

    std::uint32_t seed_;
    std::uint32_t table_[16] = {};
};

std::vector<std::uint16_t> draw(int count)
{
    std::vector<std::uint16_t> values;
    for (int i = 0; i < count; ++i) values.push_back(nextRandom());
    return values;
}

std::vector<std::uint16_t> drawModel(std::uint32_t seed, int count)
{
    ModelGenerator model(seed);
    std::vector<std::uint16_t> values;
    for (int i = 0; i < count; ++i) values.push_back(model.next());
    return values;
}

class RandomSequenceTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomSequenceTest, FollowsTheRecurrence)
{
    seedRandom(GetParam());
    EXPECT_EQ(draw(2000), drawModel(GetParam(), 2000));
}

// A generator of its own follows the same recurrence, beside the shared one.
TEST_P(RandomSequenceTest, AGeneratorOfItsOwnFollowsItAndLeavesTheSharedOneAlone)
{
    seedRandom(7);
    const std::vector<std::uint16_t> shared = draw(8);
    seedRandom(7);
    tarnsel::RandomGenerator own(GetParam());
    std::vector<std::uint16_t> values;
    for (int i = 0; i < 2000; ++i) values.push_back(own.next());
    EXPECT_EQ(values, drawModel(GetParam(), 2000));
    EXPECT_EQ(draw(8), shared);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequenceTest,
                         testing::Values(0u, 1u, 12345u, 39421u, 0x80000000u, 0xFFFFFFFFu));

// Pinned by hand, so a model that shares a fault with the generator is caught.
TEST(RandomGoldenTest, FirstValuesOfKnownSeeds)
{
    seedRandom(0);
    EXPECT_EQ(draw(8), (std::vector<std::uint16_t>{38555, 58698, 20193, 3332, 54307, 29439, 6230,
                                                   61443}));
    seedRandom(12345);
    EXPECT_EQ(draw(4), (std::vector<std::uint16_t>{36898, 52653, 34998, 50075}));
    seedRandom(0xFFFFFFFFu);
    EXPECT_EQ(draw(4), (std::vector<std::uint16_t>{26615, 63089, 33519, 42921}));
}

TEST(RandomGoldenTest, ReseedingRestartsTheSequenceWhateverWasDrawn)
{
    seedRandom(77);
    const std::vector<std::uint16_t> first = draw(50);
    draw(123);
    seedRandom(77);
    EXPECT_EQ(draw(50), first);
}

// The child is a fresh run of this program with only this test selected, so
// nothing has drawn from or reseeded the generator before the check.
TEST(RandomStartUpTest, IsSeededWithZeroBeforeAnyCall)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(draw(100) == drawModel(0, 100) ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
