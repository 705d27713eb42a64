#include "engine/nodes/KrPolygon.h"

#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/render/OpenGLRender.h"
#include "engine/resources/KrPolygonResource.h"
#include "tests/support/RenderWindowTest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<TiXmlElement> element(const char* path)
{
    auto e = std::make_unique<TiXmlElement>("Polygon");
    e->SetAttribute("name", "area");
    e->SetAttribute("x", "100");
    e->SetAttribute("y", "50");
    if (path) e->SetAttribute("path", path);
    return e;
}

TEST(KrPolygonTest, LoadsItsNodeAttributesAndItsPath)
{
    KrPolygon polygon;
    EXPECT_TRUE(polygon.OwnsResource());
    EXPECT_EQ(polygon.ToPolygon(), &polygon);
    EXPECT_EQ(polygon.ImageResource(), polygon.GetPolygonResource());
    polygon.LoadFromXML(element("0,0,10,0,10,10,0,10").get(), nullptr);
    EXPECT_EQ(polygon.NodeName(), "area");
    EXPECT_EQ(polygon.X(0), 100.0f);
    EXPECT_EQ(polygon.GetPolygonResource()->Points().size(), 4u);

    KrPolygonResource shared;
    KrPolygon borrowing(&shared);
    EXPECT_FALSE(borrowing.OwnsResource());
    EXPECT_EQ(borrowing.GetPolygonResource(), &shared);
}

// A 10 x 10 square polygon at (100, 50) in a tree.
class KrPolygonHitTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_polygon = new KrPolygon();
        m_polygon->LoadFromXML(element("0,0,10,0,10,10,0,10").get(), nullptr);
        m_tree.AddNode(nullptr, m_polygon);
        m_tree.UpdateTransforms();
    }

    bool hit(KrImNode* node, int x, int y)
    {
        std::vector<KrImage*> results;
        const bool hit = node->HitTest(x, y, 0, results, 0);
        EXPECT_EQ(results.size(), hit ? 1u : 0u);
        return hit;
    }

    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrPolygon* m_polygon = nullptr;
};

TEST_F(KrPolygonHitTest, PointsInsideTheOutlineHit)
{
    EXPECT_EQ(m_polygon->Bounds(0), KrRect(100, 50, 109, 59));
    struct Case {
        int x;
        int y;
        bool hit;
    };
    const Case cases[] = {{105, 55, true}, {100, 50, true}, {109, 59, true}, {110, 55, false},
                          {115, 55, false}, {99, 55, false}, {105, 60, false}};
    for (const Case& c : cases) EXPECT_EQ(hit(m_polygon, c.x, c.y), c.hit) << c.x << ", " << c.y;

    m_polygon->SetScale(2.0f, 2.0f, KR_ALL_WINDOWS);
    m_tree.UpdateTransforms();
    EXPECT_EQ(m_polygon->Bounds(0), KrRect(100, 50, 119, 69));
    EXPECT_TRUE(hit(m_polygon, 117, 67)) << "the centre (8.75, 8.75)";
    EXPECT_TRUE(hit(m_polygon, 119, 55)) << "the centre (9.75, 2.75), the last column inside";
    EXPECT_FALSE(hit(m_polygon, 120, 55)) << "the centre (10.25, 2.75), right of the edge";
}

TEST_F(KrPolygonHitTest, EmptyPolygonHasNoBoundsAndIsNeverHit)
{
    auto* empty = new KrPolygon();
    empty->SetPos(5, 5, KR_ALL_WINDOWS);
    m_tree.AddNode(nullptr, empty);
    m_tree.UpdateTransforms();
    EXPECT_FALSE(empty->Bounds(0).IsValid());
    EXPECT_EQ(empty->Bounds(0), KrRect::Empty());
    EXPECT_FALSE(hit(empty, 5, 5));
    KrRect queried(0, 0, 1, 1);
    empty->QueryBoundingBox(queried, 0);
    EXPECT_EQ(queried, KrRect::Empty());
}

TEST_F(KrPolygonHitTest, CloneSharesTheResourceAndItsOwnership)
{
    std::unique_ptr<KrImNode> copy(m_polygon->Clone());
    KrPolygon* clone = copy->ToPolygon();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetPolygonResource(), m_polygon->GetPolygonResource());
    EXPECT_TRUE(clone->OwnsResource());

    m_tree.DeleteNode(m_polygon);
    clone->CalcTransform(0);
    EXPECT_TRUE(hit(clone, 5, 5)) << "the clone keeps the resource after its source is gone";

    KrPolygonResource shared;
    KrPolygon borrowing(&shared);
    std::unique_ptr<KrImNode> borrowed(borrowing.Clone());
    EXPECT_FALSE(borrowed->ToPolygon()->OwnsResource());
    EXPECT_EQ(borrowed->ToPolygon()->GetPolygonResource(), &shared);
}

class KrPolygonDrawTest : public RenderWindowTest {};

TEST_F(KrPolygonDrawTest, OpenGLLeavesPolygonsUndrawn)
{
    OpenGLRender render;
    render.SetUp(4, kWidth, kHeight, true);
    KrPaintInfo screen(screen_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    KrPolygon polygon;
    polygon.LoadFromXML(element("0,0,10,0,10,10,0,10").get(), nullptr);
    polygon.CalcTransform(0);
    EXPECT_TRUE(polygon.GetPolygonResource()->Draw(&screen, polygon.CompositeXForm(0), polygon.CompositeCForm(0)));
    polygon.Draw(&screen, KrRect(0, 0, kWidth - 1, kHeight - 1), 0);
    for (int x = 99; x <= 111; ++x) EXPECT_TRUE(isRGB(screenPixel(x, 50), 0, 0, 0)) << x;
}

}  // namespace
