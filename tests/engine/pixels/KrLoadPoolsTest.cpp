#include "engine/pixels/KrLoadPools.h"

#include "engine/KrRGBA.h"
#include "engine/pixels/KrRle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

// The pools hand out units of these sizes for the frames' records: a record
// larger than its unit would overrun the next one.
TEST(KrLoadPoolsTest, UnitsHoldTheRecordsTakenFromThem)
{
    static_assert(sizeof(KrRGBA) == KrLoadPools::PIXEL_UNIT, "a pixel is one unit");
    static_assert(sizeof(KrRle::Line) <= KrLoadPools::LINE_UNIT, "a line fits its unit");
    static_assert(sizeof(KrRle::Segment) <= KrLoadPools::SEGMENT_UNIT, "a segment fits its unit");
    static_assert(KrLoadPools::LINE_UNIT % alignof(KrRle::Line) == 0, "lines stay aligned");
    static_assert(KrLoadPools::SEGMENT_UNIT % alignof(KrRle::Segment) == 0, "segments stay aligned");
}

TEST(KrLoadPoolsTest, PoolHandsOutConsecutiveBlocksUntilFull)
{
    KrLoadPool pool(4);
    ASSERT_TRUE(pool.Create(10));
    auto* first = static_cast<std::uint8_t*>(pool.Take(6));
    auto* second = static_cast<std::uint8_t*>(pool.Take(4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first + 24);
    EXPECT_EQ(pool.Take(1), nullptr);
    EXPECT_EQ(pool.Used(), 10u);
}

TEST(KrLoadPoolsTest, RequestLargerThanTheRestFailsAndLeavesTheRest)
{
    KrLoadPool pool(16);
    ASSERT_TRUE(pool.Create(3));
    EXPECT_EQ(pool.Take(4), nullptr);
    EXPECT_EQ(pool.Take(UINT64_MAX), nullptr);
    EXPECT_NE(pool.Take(3), nullptr);
}

TEST(KrLoadPoolsTest, EmptyPoolServesNothing)
{
    KrLoadPool pool(4);
    EXPECT_TRUE(pool.Create(0));
    EXPECT_EQ(pool.Take(1), nullptr);
}

// Header counts are claims of a file: no pool may hold more units than the
// data after the header could describe.
TEST(KrLoadPoolsTest, CountsAreCappedByTheData)
{
    KrLoadPools pools;
    pools.Create(UINT32_MAX, UINT32_MAX, UINT32_MAX, 70);
    EXPECT_EQ(pools.Pool(KrLoadPools::PIXELS).Capacity(), 560u);
    EXPECT_EQ(pools.Pool(KrLoadPools::LINES).Capacity(), 93u);
    EXPECT_EQ(pools.Pool(KrLoadPools::SEGMENTS).Capacity(), 80u);

    pools.Create(5, 6, 7, 70);
    EXPECT_EQ(pools.Pool(KrLoadPools::PIXELS).Capacity(), 5u);
    EXPECT_EQ(pools.Pool(KrLoadPools::LINES).Capacity(), 6u);
    EXPECT_EQ(pools.Pool(KrLoadPools::SEGMENTS).Capacity(), 7u);
}

TEST(KrLoadPoolsTest, TakeCurrentServesOnlyInsideAScopeAndCountsFallbacks)
{
    KrLoadPools pools;
    pools.Create(8, 2, 2, 1000);
    EXPECT_EQ(KrLoadPools::TakeCurrent(KrLoadPools::PIXELS, 1), nullptr);
    {
        const KrLoadPools::Scope scope(&pools);
        EXPECT_EQ(KrLoadPools::Current(), &pools);
        EXPECT_NE(KrLoadPools::TakeCurrent(KrLoadPools::PIXELS, 8), nullptr);
        EXPECT_NE(KrLoadPools::TakeCurrent(KrLoadPools::LINES, 2), nullptr);
        EXPECT_EQ(pools.HeapFallbacks(), 0u);
        EXPECT_EQ(KrLoadPools::TakeCurrent(KrLoadPools::PIXELS, 1), nullptr);
        EXPECT_EQ(KrLoadPools::TakeCurrent(KrLoadPools::SEGMENTS, 3), nullptr);
        EXPECT_EQ(pools.HeapFallbacks(), 2u);
    }
    EXPECT_EQ(KrLoadPools::Current(), nullptr);
}

TEST(KrLoadPoolsTest, ScopesNestAndPoolsAreCurrentOnlyOnTheirThread)
{
    KrLoadPools outer;
    KrLoadPools inner;
    outer.Create(4, 0, 0, 100);
    const KrLoadPools::Scope outerScope(&outer);
    {
        const KrLoadPools::Scope innerScope(&inner);
        EXPECT_EQ(KrLoadPools::Current(), &inner);
    }
    EXPECT_EQ(KrLoadPools::Current(), &outer);

    KrLoadPools* seenByOtherThread = &outer;
    void* takenByOtherThread = &outer;
    std::thread other([&] {
        seenByOtherThread = KrLoadPools::Current();
        takenByOtherThread = KrLoadPools::TakeCurrent(KrLoadPools::PIXELS, 1);
    });
    other.join();
    EXPECT_EQ(seenByOtherThread, nullptr);
    EXPECT_EQ(takenByOtherThread, nullptr);
    EXPECT_EQ(outer.Pool(KrLoadPools::PIXELS).Used(), 0u);
}

} // namespace
