// A widget's scheme as it is made: the default colours, and no font.
#include "engine/widgets/KrScheme.h"

#include <gtest/gtest.h>

namespace {

TEST(KrSchemeTest, DefaultColoursWithoutAFont)
{
    const KrScheme scheme;
    EXPECT_EQ(scheme.primary, KrRGBA(170, 170, 170, 255));
    EXPECT_EQ(scheme.cursor, KrRGBA(255, 255, 255, 255));
    KrColorTransform secondary;
    secondary.SetRed(200, 0);
    secondary.SetBlue(200, 0);
    EXPECT_EQ(scheme.secondary, secondary);
    EXPECT_FALSE(scheme.HasFont());
    EXPECT_EQ(scheme.font, nullptr);
}

}  // namespace
