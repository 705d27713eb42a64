#include "engine/nodes/KrBox.h"

#include "engine/KrColorTransform.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/render/OpenGLRender.h"
#include "engine/resources/KrBoxResource.h"
#include "tests/support/RenderWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const KrRGBA kRed(255, 0, 0, 255);

TEST(KrBoxTest, MadeFromValuesItOwnsABoxNamedCreated)
{
    KrBox box(12, 7, kRed, KrBoxResource::CROSSHAIR);
    ASSERT_NE(box.GetBoxResource(), nullptr);
    EXPECT_TRUE(box.OwnsResource());
    EXPECT_EQ(box.ImageResource(), box.GetBoxResource());
    EXPECT_EQ(box.ToBox(), &box);
    EXPECT_EQ(box.ToImage(), &box);
    EXPECT_EQ(box.GetBoxResource()->ResourceName(), "created");
    EXPECT_EQ(box.GetBoxResource()->Width(), 12);
    EXPECT_EQ(box.GetBoxResource()->Height(), 7);
    EXPECT_EQ(box.GetBoxResource()->Type(), KrBoxResource::CROSSHAIR);

    KrBoxResource shared("shared", 3, 3, kRed, KrBoxResource::FILL);
    KrBox borrowing(&shared);
    EXPECT_FALSE(borrowing.OwnsResource());
    EXPECT_EQ(borrowing.GetBoxResource(), &shared);
}

TEST(KrBoxTest, CloneOwnsANewBoxWithTheSameValues)
{
    KrBoxResource shared("shared", 5, 9, KrRGBA(1, 2, 3, 100), KrBoxResource::FILL);
    for (KrBox* source : {new KrBox(&shared), new KrBox(5, 9, KrRGBA(1, 2, 3, 100), KrBoxResource::FILL)}) {
        source->SetPos(40, 40, KR_ALL_WINDOWS);
        std::unique_ptr<KrImNode> copy(source->Clone());
        delete source;
        KrBox* clone = copy->ToBox();
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->OwnsResource());
        const KrBoxResource* resource = clone->GetBoxResource();
        EXPECT_NE(resource, &shared);
        EXPECT_EQ(resource->Width(), 5);
        EXPECT_EQ(resource->Height(), 9);
        EXPECT_EQ(resource->Colour(), KrRGBA(1, 2, 3, 100));
        EXPECT_EQ(resource->Type(), KrBoxResource::FILL);
        EXPECT_EQ(clone->X(0), 0.0f) << "no node state is copied";
    }
}

// A 10 x 10 outline at (20, 30) in a tree: its bounds are (20, 30, 29, 39).
class KrBoxHitTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_box = new KrBox(10, 10, kRed, KrBoxResource::OUTLINE);
        m_box->SetPos(20, 30, KR_ALL_WINDOWS);
        m_tree.AddNode(nullptr, m_box);
        m_tree.UpdateTransforms();
    }

    bool hit(int x, int y, int flags = 0)
    {
        std::vector<KrImage*> results;
        const bool hit = m_box->HitTest(x, y, flags, results, 0);
        EXPECT_EQ(results.size(), hit ? 1u : 0u);
        if (hit && !results.empty()) {
            EXPECT_EQ(results[0], m_box);
        }
        return hit;
    }

    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrBox* m_box = nullptr;
};

TEST_F(KrBoxHitTest, BoundsLimitThePointTestAndFlagsFillTheBox)
{
    EXPECT_EQ(m_box->Bounds(0), KrRect(20, 30, 29, 39));
    struct Case {
        int x;
        int y;
        int flags;
        bool hit;
    };
    const Case cases[] = {
        {29, 35, 0, true},   // last column of the bounds: the border
        {30, 35, 0, false},  // one further right
        {20, 30, 0, true},   {25, 35, 0, false}, {25, 35, 1, true}, {30, 35, 1, false},
        {25, 39, 0, true},   {25, 40, 1, false}, {19, 35, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y, c.flags), c.hit) << c.x << ", " << c.y << " flags " << c.flags;
}

TEST_F(KrBoxHitTest, ScaledBoxTestsThePointInItsOwnCoordinates)
{
    m_box->SetScale(2.0f, 2.0f, KR_ALL_WINDOWS);
    m_tree.UpdateTransforms();
    EXPECT_EQ(m_box->Bounds(0), KrRect(20, 30, 39, 49));
    EXPECT_TRUE(hit(38, 40)) << "the centre (9.25, 5.25) lies in column 9, the right border";
    EXPECT_FALSE(hit(37, 40)) << "the centre (8.75, 5.25) lies in column 8, inside the outline";
    EXPECT_FALSE(hit(34, 40)) << "the centre (7.25, 5.25) is inside the outline";
    EXPECT_TRUE(hit(34, 40, 1));

    m_box->SetScale(0.0f, 0.0f, KR_ALL_WINDOWS);
    m_tree.UpdateTransforms();
    EXPECT_FALSE(hit(20, 30)) << "a box scaled to nothing";
}

TEST(KrBoxSizeTest, BoxWithoutAreaHasNoBoundsAndIsNeverHit)
{
    for (const auto& size : {std::pair<int, int>{0, 5}, {5, 0}, {-3, -3}}) {
        KrBox box(size.first, size.second, kRed, KrBoxResource::FILL);
        box.CalcTransform(0);
        EXPECT_FALSE(box.Bounds(0).IsValid()) << size.first << " x " << size.second;
        std::vector<KrImage*> results;
        EXPECT_FALSE(box.HitTest(0, 0, 1, results, 0));
        std::vector<KrRGBA> pixels(4, KrRGBA(0, 0, 0, 0));
        auto target = KrPaintInfo::FromPixels(2, 2, pixels.data());
        box.Draw(target.get(), KrRect(0, 0, 1, 1), 0);
        for (const KrRGBA& p : pixels) EXPECT_EQ(p.alpha, 0);
    }
}

// Boxes drawn by OpenGL into the window and read back.
class KrBoxDrawTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_render.SetUp(4, kWidth, kHeight, true);
        m_screen = std::make_unique<KrPaintInfo>(screen_);
        ASSERT_EQ(m_screen->GetRenderMode(), KrPaintInfo::OPENGL);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw(KrBox& box, float x, float y, const KrRect& clip = KrRect(0, 0, kWidth - 1, kHeight - 1))
    {
        box.SetPos(x, y, KR_ALL_WINDOWS);
        box.CalcTransform(0);
        box.Draw(m_screen.get(), clip, 0);
    }

    OpenGLRender m_render;
    std::unique_ptr<KrPaintInfo> m_screen;
};

TEST_F(KrBoxDrawTest, FillCoversExactlyItsBoundsInItsColour)
{
    KrBox box(10, 10, kRed, KrBoxResource::FILL);
    draw(box, 100, 50);
    for (const auto& p : {std::pair<int, int>{100, 50}, {109, 50}, {100, 59}, {109, 59}, {105, 55}})
        EXPECT_TRUE(isRGB(screenPixel(p.first, p.second), 255, 0, 0)) << p.first << ", " << p.second;
    for (const auto& p : {std::pair<int, int>{99, 55}, {105, 49}, {110, 55}, {105, 60}})
        EXPECT_TRUE(isRGB(screenPixel(p.first, p.second), 0, 0, 0)) << p.first << ", " << p.second;
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "frames drawn next expect texturing";
}

TEST_F(KrBoxDrawTest, OutlineLeavesItsInsideAlone)
{
    KrBox box(10, 10, KrRGBA(0, 255, 0, 255), KrBoxResource::OUTLINE);
    draw(box, 200, 50);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(isRGB(screenPixel(200 + i, 50), 0, 255, 0)) << "top edge " << i;
        EXPECT_TRUE(isRGB(screenPixel(200 + i, 59), 0, 255, 0)) << "bottom edge " << i;
        EXPECT_TRUE(isRGB(screenPixel(200, 50 + i), 0, 255, 0)) << "left edge " << i;
        EXPECT_TRUE(isRGB(screenPixel(209, 50 + i), 0, 255, 0)) << "right edge " << i;
        EXPECT_TRUE(isRGB(screenPixel(210, 50 + i), 0, 0, 0)) << "right of the box " << i;
        EXPECT_TRUE(isRGB(screenPixel(200 + i, 60), 0, 0, 0)) << "below the box " << i;
    }
    for (int i = 1; i < 9; ++i) {
        EXPECT_TRUE(isRGB(screenPixel(200 + i, 51 + (i * 7) % 8), 0, 0, 0)) << "inside " << i;
        EXPECT_TRUE(isRGB(screenPixel(201, 50 + i), 0, 0, 0)) << "inside the left edge " << i;
    }
}

TEST_F(KrBoxDrawTest, CrosshairCrossesAtItsPositionWithinItsBounds)
{
    KrBox box(9, 9, KrRGBA(0, 0, 255, 255), KrBoxResource::CROSSHAIR);
    draw(box, 300, 100);
    EXPECT_EQ(box.Bounds(0), KrRect(296, 96, 304, 104));
    for (int i = -4; i <= 4; ++i) {
        EXPECT_TRUE(isRGB(screenPixel(300, 100 + i), 0, 0, 255)) << "vertical " << i;
        EXPECT_TRUE(isRGB(screenPixel(300 + i, 100), 0, 0, 255)) << "horizontal " << i;
        if (i != 0) {
            EXPECT_TRUE(isRGB(screenPixel(301, 100 + i), 0, 0, 0)) << "beside the vertical " << i;
            EXPECT_TRUE(isRGB(screenPixel(300 + i, 101), 0, 0, 0)) << "below the horizontal " << i;
        }
    }
    EXPECT_TRUE(isRGB(screenPixel(300, 95), 0, 0, 0)) << "above the bounds";
    EXPECT_TRUE(isRGB(screenPixel(305, 100), 0, 0, 0)) << "right of the bounds";
}

TEST_F(KrBoxDrawTest, RotatedBoxTurnsAboutItsPosition)
{
    KrBox box(20, 4, kRed, KrBoxResource::FILL);
    box.SetRotZ(static_cast<float>(M_PI / 2), KR_ALL_WINDOWS);
    draw(box, 500, 100);
    // Turned a quarter clockwise on screen: 4 columns left of x = 500, 20 rows down.
    EXPECT_TRUE(isRGB(screenPixel(496, 101), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(499, 118), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(500, 110), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(495, 110), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(510, 101), 0, 0, 0)) << "where the unturned box would lie";
}

TEST_F(KrBoxDrawTest, NodeColourTransformApplies)
{
    KrBox box(10, 10, KrRGBA(255, 255, 255, 255), KrBoxResource::FILL);
    KrColorTransform tint;
    tint.SetGreen(0, 0);
    tint.SetBlue(0, 0);
    tint.SetAlpha(128);
    box.SetColor(tint, KR_ALL_WINDOWS);
    draw(box, 400, 50);
    EXPECT_TRUE(isRGB(screenPixel(405, 55), 127, 0, 0, 3)) << "white made red, half covering black";
}

TEST_F(KrBoxDrawTest, BoxOutsideTheClipDrawsNothing)
{
    KrBox box(10, 10, kRed, KrBoxResource::FILL);
    draw(box, 100, 50, KrRect(0, 0, 99, 49));
    EXPECT_TRUE(isRGB(screenPixel(105, 55), 0, 0, 0));
    draw(box, 100, 50, KrRect(109, 59, 200, 200));
    EXPECT_TRUE(isRGB(screenPixel(105, 55), 255, 0, 0)) << "a clip meeting the last pixel draws the whole box";
}

}  // namespace
