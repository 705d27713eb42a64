#include "engine/resources/KrPolygonResource.h"

#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/pixels/KrPaintInfo.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<float> flat(const KrPolygonResource& polygon)
{
    std::vector<float> numbers;
    for (const KrVector2& p : polygon.Points()) {
        numbers.push_back(p.x);
        numbers.push_back(p.y);
    }
    return numbers;
}

void load(KrPolygonResource& polygon, const char* path)
{
    TiXmlElement element("Polygon");
    if (path) element.SetAttribute("path", path);
    polygon.LoadFromXML(&element);
}

void loadSquare(KrPolygonResource& polygon)
{
    load(polygon, "0,0,10,0,10,10,0,10");
}

TEST(KrPolygonResourceTest, IsAnEmptyBlackPolygonOfItsOwnType)
{
    KrPolygonResource polygon;
    EXPECT_EQ(polygon.TypeId(), KrResource::POLYGON);
    EXPECT_EQ(polygon.TypeName(), "Polygon");
    EXPECT_EQ(polygon.ToPolygonResource(), &polygon);
    EXPECT_EQ(polygon.ToBoxResource(), nullptr);
    EXPECT_EQ(polygon.Colour(), KrRGBA(0, 0, 0, 255));
    EXPECT_TRUE(polygon.Points().empty());
}

TEST(KrPolygonResourceTest, PathPairsNumbersIntoPoints)
{
    struct Case {
        const char* path;
        std::vector<float> points;
    };
    const Case cases[] = {
        {"0,0,10,0,10,10,0,10", {0, 0, 10, 0, 10, 10, 0, 10}},
        {"1,2,3", {1, 2}},
        {" 1.5 , -2e1 ,3,4", {1.5f, -20, 3, 4}},
        {"1,2,,3,4,", {1, 2, 3, 4}},
        {"7", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        KrPolygonResource polygon;
        loadSquare(polygon);
        load(polygon, c.path);
        EXPECT_EQ(flat(polygon), c.points) << '"' << c.path << '"';
    }
}

TEST(KrPolygonResourceTest, BadPathKeepsThePointsAfterAnErrorLine)
{
    for (const char* path : {"1,2,x,4", "1,2,nan,4", "1;2;3;4", "1,2,1e999,4"}) {
        KrPolygonResource polygon;
        loadSquare(polygon);
        testing::internal::CaptureStdout();
        load(polygon, path);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(flat(polygon), (std::vector<float>{0, 0, 10, 0, 10, 10, 0, 10})) << path;
        EXPECT_NE(output.find("ERROR: KrPolygonResource::LoadFromXML"), std::string::npos) << output;
    }
    KrPolygonResource polygon;
    loadSquare(polygon);
    load(polygon, nullptr);
    EXPECT_EQ(polygon.Points().size(), 4u) << "no path attribute changes nothing";
}

TEST(KrPolygonResourceTest, EvenOddRuleDecidesHits)
{
    KrPolygonResource notch;
    // A U shape: the notch (4..6, 5..10) is outside.
    load(notch, "0,0,10,0,10,10,6,10,6,5,4,5,4,10,0,10");
    struct Case {
        const KrPolygonResource* polygon;
        float x;
        float y;
        bool hit;
    };
    KrPolygonResource box;
    loadSquare(box);
    const KrPolygonResource empty;
    const Case cases[] = {
        {&box, 5, 5, true},    {&box, 15, 5, false}, {&box, -1, 5, false}, {&box, 5, 10, false},
        {&box, 0, 0, true},    {&box, 5, -0.5f, false},
        {&notch, 2, 8, true},  {&notch, 5, 8, false}, {&notch, 8, 8, true},  {&notch, 5, 2, true},
        {&empty, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.polygon->HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(KrPolygonResourceTest, BoundsEncloseThePointsAndStayEmptyWithoutThem)
{
    KrTransform t;
    t.x = 100.5f;
    t.y = 20.0f;
    t.scaleX = 2.0f;
    KrPolygonResource box;
    loadSquare(box);
    KrRect bounds;
    box.Bounds(t, bounds);
    EXPECT_EQ(bounds, KrRect(100, 20, 120, 29));

    KrPolygonResource().Bounds(KrTransform(), bounds);
    EXPECT_EQ(bounds, KrRect::Empty()) << "an empty polygon has no bounds, not a truncated float range";
    EXPECT_FALSE(bounds.IsValid());

    KrPolygonResource far;
    load(far, "0,0,3e38,1");
    far.Bounds(KrTransform(), bounds);
    EXPECT_EQ(bounds, KrRect::Empty()) << "a point beyond an int";

    t.scaleY = std::numeric_limits<float>::infinity();
    box.Bounds(t, bounds);
    EXPECT_EQ(bounds, KrRect::Empty());
}

TEST(KrPolygonResourceTest, SoftwareTargetsCannotDrawPolygons)
{
    std::vector<KrRGBA> pixels(16, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(4, 4, pixels.data());
    KrPolygonResource polygon;
    loadSquare(polygon);
    EXPECT_FALSE(polygon.Draw(target.get(), KrTransform(), KrColorTransform()));
    EXPECT_FALSE(polygon.Draw(nullptr, KrTransform(), KrColorTransform()));
    for (const KrRGBA& p : pixels) EXPECT_EQ(p.alpha, 0);
}

}  // namespace
