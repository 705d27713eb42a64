#include "engine/resources/KrCanvasResource.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"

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
    canvas.PixelStore().SetPixel(1, 1, KrRGBA(0, 0, 0, 1));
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

// A canvas that a node file places beyond int covers nothing on screen.
TEST(KrCanvasResourceTest, BoundsBeyondIntAreEmpty)
{
    KrCanvasResource canvas(false, "far", 10, 4);
    for (float x : {6741106767238325192.0f, -6741106767238325192.0f, 2147483648.0f}) {
        KrTransform t;
        t.x = x;
        t.y = 190.0f;
        KrRect out(0, 0, 9, 3);
        canvas.Bounds(t, out);
        EXPECT_FALSE(out.IsValid()) << x;
    }
}

// Masks are kept per scale: bit set where alpha is not 0, the store drawn
// scaled for other scales; a store without alpha collides everywhere.
TEST(KrCanvasResourceTest, CollisionMasksFollowAlphaAtTheNodesScale)
{
    auto* resource = new KrCanvasResource(false, "mask", 3, 2);
    resource->PixelStore().SetPixel(0, 0, KrRGBA(9, 9, 9, 1));
    resource->PixelStore().SetPixel(2, 1, KrRGBA(9, 9, 9, 255));
    KrCanvas canvas(resource);
    struct Case {
        float scale;
        int width, height;
        std::vector<std::pair<int, int>> set;
    };
    for (const Case& c : {Case{1.0f, 3, 2, {{0, 0}, {2, 1}}},
                          Case{2.0f, 6, 4, {{0, 0}, {1, 1}, {4, 2}, {5, 3}}}}) {
        canvas.SetScale(c.scale, c.scale, KR_ALL_WINDOWS);
        canvas.CalcTransform(0);
        KrCollisionMask* mask = resource->GetCollisionMask(&canvas, 0);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->Width(), c.width);
        EXPECT_EQ(mask->Height(), c.height);
        int count = 0;
        for (int y = 0; y < mask->Height(); ++y)
            for (int x = 0; x < mask->Width(); ++x) count += mask->Get(x, y) ? 1 : 0;
        EXPECT_EQ(count, c.scale == 1.0f ? 2 : 8) << "scale " << c.scale;
        for (const auto& [x, y] : c.set) EXPECT_TRUE(mask->Get(x, y)) << x << ", " << y << " at " << c.scale;
        EXPECT_EQ(resource->GetCollisionMask(&canvas, 0), mask);
    }
    EXPECT_EQ(resource->MaskCacheSize(), 2);

    // New pixels make new masks.
    resource->Refresh();
    EXPECT_EQ(resource->MaskCacheSize(), 0);

    ASSERT_TRUE(resource->PixelStore().Create(3, 2, false, 0));
    KrCollisionMask* opaque = resource->GetCollisionMask(&canvas, 0);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->Width(), 6);
    EXPECT_TRUE(opaque->Get(5, 3));
    EXPECT_TRUE(opaque->Get(0, 0));
}

TEST(KrCanvasResourceTest, RefreshRedrawsEveryCanvasShowingIt)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* resource = new KrCanvasResource(false, "refresh", 2, 2);
    auto* first = new KrCanvas(resource);
    KrImNode* second = first->Clone();
    tree.AddNode(nullptr, first);
    tree.AddNode(nullptr, second);
    tree.UpdateTransforms();
    ASSERT_FALSE(first->IsInvalid(0));
    ASSERT_FALSE(second->IsInvalid(0));
    resource->Refresh();
    EXPECT_TRUE(first->IsInvalid(0));
    EXPECT_TRUE(second->IsInvalid(0));
}

}  // namespace
