#include "engine/pixels/KrCollisionMask.h"

#include <gtest/gtest.h>

namespace {

TEST(KrCollisionMaskTest, ColumnsAreBitsFromTheTopOfEachWord)
{
    KrCollisionMask mask(40, 2, 2.0f, 3.0f);
    EXPECT_EQ(mask.WordsPerRow(), 2);
    EXPECT_EQ(mask.ScaleX(), 2.0f);
    EXPECT_EQ(mask.ScaleY(), 3.0f);
    EXPECT_EQ(mask.Row(1)[1], 0u);
    mask.Set(33, 1);
    mask.Set(0, 0);
    EXPECT_EQ(mask.Row(1)[1], 1u << 30);
    EXPECT_EQ(mask.Row(0)[0], 0x80000000u);
    EXPECT_TRUE(mask.Get(33, 1));
    EXPECT_FALSE(mask.Get(32, 1));
}

// Nothing outside the mask is ever set: a row's padding bits stay clear so
// that masks can be compared whole words at a time.
TEST(KrCollisionMaskTest, WritesStayInsideTheMask)
{
    KrCollisionMask mask(40, 2, 1.0f, 1.0f);
    mask.SetRun(0, -5, 100);
    EXPECT_EQ(mask.Row(0)[0], 0xFFFFFFFFu);
    EXPECT_EQ(mask.Row(0)[1], 0xFF000000u);
    EXPECT_EQ(mask.Row(1)[0], 0u);
    mask.Set(40, 1);
    mask.Set(-1, 1);
    mask.SetRun(2, 0, 10);
    EXPECT_EQ(mask.Row(1)[1], 0u);
    EXPECT_EQ(mask.Row(2), nullptr);
    EXPECT_FALSE(mask.Get(40, 0));
    mask.SetAll();
    EXPECT_EQ(mask.Row(1)[1], 0xFF000000u);

    KrCollisionMask empty(0, 0, 1.0f, 1.0f);
    EXPECT_EQ(empty.WordsPerRow(), 0);
    EXPECT_EQ(empty.Row(0), nullptr);
}

}  // namespace
