#include "engine/resources/KrBoxResource.h"

#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/pixels/KrPaintInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

KrTransform placed(float x, float y, float scale = 1.0f, float rotZ = 0.0f)
{
    KrTransform t;
    t.x = x;
    t.y = y;
    t.scaleX = scale;
    t.scaleY = scale;
    t.SetRotZ(rotZ);
    return t;
}

const KrRGBA kRed(255, 0, 0, 255);

TEST(KrBoxResourceTest, BoxesNumberThemselvesAndKeepTheirValues)
{
    KrBoxResource first("a", 10, 4, kRed, KrBoxResource::FILL);
    KrBoxResource second("b", 1, 1, kRed, KrBoxResource::OUTLINE);
    KrBoxResource third("c", 1, 1, kRed, KrBoxResource::CROSSHAIR);
    EXPECT_EQ(second.ResourceId(), first.ResourceId() + 1);
    EXPECT_EQ(third.ResourceId(), first.ResourceId() + 2);

    EXPECT_EQ(first.TypeId(), KrResource::BOX);
    EXPECT_EQ(first.TypeName(), "Box");
    EXPECT_EQ(first.ToBoxResource(), &first);
    EXPECT_EQ(first.ToPolygonResource(), nullptr);
    EXPECT_EQ(first.ResourceName(), "a");
    EXPECT_EQ(first.Width(), 10);
    EXPECT_EQ(first.Height(), 4);
    EXPECT_EQ(first.Type(), KrBoxResource::FILL);
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(first.Colour(corner), kRed) << corner;
    EXPECT_FALSE(first.IsTranslucent());
    EXPECT_TRUE(KrBoxResource("t", 1, 1, KrRGBA(0, 0, 0, 254), KrBoxResource::FILL).IsTranslucent());
}

TEST(KrBoxResourceTest, UnknownTypeIsDrawnAsAnOutlineAfterAnErrorLine)
{
    testing::internal::CaptureStdout();
    KrBoxResource box("odd", 4, 4, kRed, 7);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(box.Type(), KrBoxResource::OUTLINE);
    EXPECT_NE(output.find("ERROR: "), std::string::npos);
    EXPECT_NE(output.find("unknown box type 7"), std::string::npos) << output;
}

TEST(KrBoxResourceTest, BoundsEncloseTheTransformedCorners)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int width;
        int height;
        int type;
        KrTransform t;
        KrRect expected;
    };
    const Case cases[] = {
        {"outline at the origin", 10, 10, KrBoxResource::OUTLINE, placed(0, 0), KrRect(0, 0, 9, 9)},
        {"cross-hair centred on its position", 9, 9, KrBoxResource::CROSSHAIR, placed(0, 0),
         KrRect(-4, -4, 4, 4)},
        {"fractional position: the pixels whose centres it covers", 10, 4, KrBoxResource::FILL,
         placed(20.7f, 5.2f), KrRect(21, 5, 30, 8)},
        {"scaled", 10, 10, KrBoxResource::FILL, placed(0, 0, 2.0f), KrRect(0, 0, 19, 19)},
        {"rotated a quarter turn", 10, 4, KrBoxResource::FILL,
         placed(100, 100, 1.0f, float(M_PI / 2)), KrRect(96, 100, 99, 109)},
        {"no width", 0, 4, KrBoxResource::FILL, placed(0, 0), KrRect::Empty()},
        {"negative height", 4, -3, KrBoxResource::OUTLINE, placed(0, 0), KrRect::Empty()},
        {"scale NaN", 4, 4, KrBoxResource::FILL, placed(0, 0, nan), KrRect::Empty()},
        {"beyond an int", 4, 4, KrBoxResource::FILL, placed(1.0e20f, 0), KrRect::Empty()},
    };
    for (const Case& c : cases) {
        KrBoxResource box("b", c.width, c.height, kRed, c.type);
        KrRect bounds(1, 2, 3, 4);
        box.Bounds(c.t, bounds);
        EXPECT_EQ(bounds, c.expected) << c.what << ": " << bounds.xmin << ", " << bounds.ymin << ", "
                                      << bounds.xmax << ", " << bounds.ymax;
    }
}

TEST(KrBoxResourceTest, OutlinesHitOnTheirBorderOnlyUnlessAskedAsFilled)
{
    struct Case {
        int type;
        int x;
        int y;
        bool asFilled;
        bool hit;
    };
    const Case cases[] = {
        {KrBoxResource::OUTLINE, 5, 5, false, false}, {KrBoxResource::OUTLINE, 0, 5, false, true},
        {KrBoxResource::OUTLINE, 9, 9, false, true},  {KrBoxResource::OUTLINE, 5, 0, false, true},
        {KrBoxResource::OUTLINE, 10, 5, false, false}, {KrBoxResource::OUTLINE, -1, 5, false, false},
        {KrBoxResource::OUTLINE, 5, 5, true, true},   {KrBoxResource::OUTLINE, 5, 10, true, false},
        {KrBoxResource::FILL, 5, 5, false, true},     {KrBoxResource::FILL, 9, 0, false, true},
        {KrBoxResource::FILL, 10, 0, false, false},   {KrBoxResource::CROSSHAIR, 4, 4, false, false},
        {KrBoxResource::CROSSHAIR, 0, 4, false, true},
    };
    for (const Case& c : cases) {
        KrBoxResource box("b", 10, 10, kRed, c.type);
        EXPECT_EQ(box.HitTest(c.x, c.y, c.asFilled), c.hit)
            << "type " << c.type << " at " << c.x << ", " << c.y << (c.asFilled ? " as filled" : "");
    }
    EXPECT_FALSE(KrBoxResource("empty", 0, 0, kRed, KrBoxResource::FILL).HitTest(0, 0, true));
}

// Software drawing into a 7 x 5 store of transparent pixels, shown as rows
// of '#' (drawn) and '.' (untouched).
class KrBoxSoftwareDrawTest : public testing::Test {
protected:
    std::vector<std::string> draw(const KrBoxResource& box, const KrTransform& t, const KrRect& clip,
                                  const KrColorTransform& c = KrColorTransform())
    {
        m_pixels.assign(kWidth * kHeight, KrRGBA(0, 0, 0, 0));
        auto target = KrPaintInfo::FromPixels(kWidth, kHeight, m_pixels.data());
        box.Draw(target.get(), t, c, clip);
        std::vector<std::string> rows;
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int x = 0; x < kWidth; ++x) row += m_pixels[y * kWidth + x].alpha != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    static constexpr int kWidth = 7;
    static constexpr int kHeight = 5;
    std::vector<KrRGBA> m_pixels;
};

TEST_F(KrBoxSoftwareDrawTest, ShapesFollowTheirTypeWithinBoundsClipAndTarget)
{
    const KrRect all(0, 0, kWidth - 1, kHeight - 1);
    struct Case {
        const char* what;
        int width;
        int height;
        int type;
        float x;
        float y;
        KrRect clip;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"fill", 3, 2, KrBoxResource::FILL, 1, 1, all, {".......", ".###...", ".###...", ".......", "......."}},
        {"outline", 5, 4, KrBoxResource::OUTLINE, 1, 0, all,
         {".#####.", ".#...#.", ".#...#.", ".#####.", "......."}},
        {"outline, left edge clipped", 5, 4, KrBoxResource::OUTLINE, 1, 0, KrRect(2, 0, 6, 4),
         {"..####.", ".....#.", ".....#.", "..####.", "......."}},
        {"outline, bottom edge clipped", 5, 4, KrBoxResource::OUTLINE, 1, 0, KrRect(0, 0, 6, 2),
         {".#####.", ".#...#.", ".#...#.", ".......", "......."}},
        {"cross-hair around its position", 5, 5, KrBoxResource::CROSSHAIR, 3, 2, all,
         {"...#...", "...#...", ".#####.", "...#...", "...#..."}},
        {"cross-hair, centre column clipped", 5, 5, KrBoxResource::CROSSHAIR, 3, 2, KrRect(4, 0, 6, 4),
         {".......", ".......", "....##.", ".......", "......."}},
        {"fill beyond the target's edge", 4, 4, KrBoxResource::FILL, 5, 3, all,
         {".......", ".......", ".......", ".....##", ".....##"}},
        {"fill outside the clip", 3, 2, KrBoxResource::FILL, 1, 1, KrRect(5, 0, 6, 4),
         {".......", ".......", ".......", ".......", "......."}},
        {"no width", 0, 2, KrBoxResource::FILL, 1, 1, all,
         {".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        const KrBoxResource box("b", c.width, c.height, kRed, c.type);
        EXPECT_EQ(draw(box, placed(c.x, c.y), c.clip), c.picture) << c.what;
    }
}

TEST_F(KrBoxSoftwareDrawTest, ColourGoesThroughTheNodesTransformAndBlends)
{
    const KrBoxResource box("b", 1, 1, kRed, KrBoxResource::FILL);
    const KrRect all(0, 0, kWidth - 1, kHeight - 1);
    KrColorTransform redToGreen;
    redToGreen.SetRed(0, 0);
    redToGreen.SetGreen(255, 200);
    draw(box, placed(2, 2), all, redToGreen);
    const KrRGBA& drawn = m_pixels[2 * kWidth + 2];
    EXPECT_EQ(int(drawn.red), 0);
    // Alpha 255 goes through the transform as 255 * 255 / 256 = 254.
    EXPECT_EQ(int(drawn.green), (200 * 254) >> 8);
    EXPECT_EQ(int(drawn.alpha), 254);

    draw(box, placed(2, 2), all);
    EXPECT_EQ(m_pixels[2 * kWidth + 2], kRed) << "the identity leaves the colour as it is";

    KrColorTransform half;
    half.SetAlpha(128);
    m_pixels.assign(kWidth * kHeight, KrRGBA(0, 0, 255, 255));
    auto target = KrPaintInfo::FromPixels(kWidth, kHeight, m_pixels.data());
    box.Draw(target.get(), placed(2, 2), half, all);
    // Red of alpha 255 * 128 / 256 = 127 over opaque blue.
    const KrRGBA& blended = m_pixels[2 * kWidth + 2];
    EXPECT_EQ(int(blended.red), (255 * 127) >> 8);
    EXPECT_EQ(int(blended.blue), (255 * 128) >> 8);
    EXPECT_EQ(int(blended.alpha), 127);
    EXPECT_EQ(m_pixels[0], KrRGBA(0, 0, 255, 255)) << "outside the box";
}

}  // namespace
