#include "engine/resources/KrCanvasResource.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"

#include <gtest/gtest.h>

namespace {

TEST(KrCanvasResourceTest, IsACanvasNumberedInOrderOfMaking)
{
    KrCanvasResource first(false, "one", 2, 2);
    KrCanvasResource second(true, "two", 2, 2);
    KrCanvasResource third(false, "three", 0, 0);
    EXPECT_GE(first.ResourceId(), 1);
    EXPECT_EQ(second.ResourceId(), first.ResourceId() + 1);
    EXPECT_EQ(third.ResourceId(), first.ResourceId() + 2);
    EXPECT_EQ(first.TypeId(), 4);
    EXPECT_EQ(first.TypeName(), "Canvas");
    EXPECT_EQ(first.ToCanvasResource(), &first);
    EXPECT_EQ(second.ResourceName(), "two");
    EXPECT_FALSE(first.IsRenderTarget());
    EXPECT_TRUE(second.IsRenderTarget());
    EXPECT_TRUE(second.PixelStore().IsRenderTarget());
    EXPECT_TRUE(first.PixelStore().HasAlpha());
    EXPECT_EQ(third.PixelStore().Pixels(), nullptr);
}

TEST(KrCanvasResourceTest, HitTestFollowsAlphaInsideThePicture)
{
    KrCanvasResource canvas(false, "hits", 3, 2);
    *canvas.PixelStore().PixelAt(1, 1) = KrRGBA(0, 0, 0, 1);
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case& c : {Case{1, 1, true}, Case{0, 0, false}, Case{-1, 1, false}, Case{3, 1, false},
                          Case{1, 2, false}}) {
        EXPECT_EQ(canvas.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
    // Without an alpha channel every pixel inside hits.
    ASSERT_TRUE(canvas.PixelStore().Create(3, 2, false, 0));
    EXPECT_TRUE(canvas.HitTest(0, 0));
    EXPECT_TRUE(canvas.HitTest(2, 1));
    EXPECT_FALSE(canvas.HitTest(3, 0));
}

TEST(KrCanvasResourceTest, BoundsRoundBothEdges)
{
    KrCanvasResource canvas(false, "bounds", 10, 4);
    KrTransform t;
    t.x = 2.6f;
    t.y = -0.4f;
    t.scaleX = 1.5f;
    t.scaleY = 0.5f;
    KrRect out;
    canvas.Bounds(t, out);
    EXPECT_EQ(out, KrRect(3, 0, 17, 1));
}

}  // namespace
