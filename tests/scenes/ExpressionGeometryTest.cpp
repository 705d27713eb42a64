// The geometric expression nodes: rays along the node's local Y axis, and
// sources checked for being back at their home position.

#include "tests/support/ExpressionTestFixture.h"

#include "scenes/ExpressionRayTrace.h"
#include "scenes/ExpressionXFormMatch.h"

#include <cmath>

namespace {

using scenetest::ExpressionTest;

class ExpressionRayTraceTest : public ExpressionTest {
protected:
    // A ray node at the origin with one source "s" at the origin and the
    // destinations "d0" and "d1".
    ExpressionRayTrace* makeRay(const std::string& error, KrVector2 d0, KrVector2 d1)
    {
        source = load("<ExpressionNode name='s'/>");
        target0 = load("<ExpressionNode name='d0'/>");
        target1 = load("<ExpressionNode name='d1'/>");
        target0->SetPos(d0.x, d0.y, KR_ALL_WINDOWS);
        target1->SetPos(d1.x, d1.y, KR_ALL_WINDOWS);
        auto* ray = load<ExpressionRayTrace>("<ExpressionRayTrace name='ray' error='" + error +
                                             "'><Src node='s' role='MATCH'/><Dst node='d0' role='MATCH'/>"
                                             "<Dst node='d1' role='MATCH'/><Dst node='d1'/></ExpressionRayTrace>");
        resolve(ray);
        return ray;
    }

    // Sources tell the ray when they move.
    void trace() { source->SetPos(source->X(0), source->Y(0), KR_ALL_WINDOWS); }

    ExpressionNode* source = nullptr;
    ExpressionNode* target0 = nullptr;
    ExpressionNode* target1 = nullptr;
};

TEST_F(ExpressionRayTraceTest, DestinationsWithinTheErrorBandAreHit)
{
    const struct {
        float x;
        bool hit;
    } cases[] = {{-5.0f, true}, {5.0f, true}, {0.0f, true}, {5.5f, false}, {-6.0f, false}};
    ExpressionRayTrace* ray = makeRay("5", {0.0f, 10.0f}, {0.0f, 30.0f});
    for (const auto& c : cases) {
        target1->SetPos(c.x, 30.0f, KR_ALL_WINDOWS);
        trace();
        EXPECT_EQ(target1->Var(0), c.hit ? 1.0f : 0.0f) << c.x;
        EXPECT_EQ(target1->Var(1), c.hit ? 30.0f : 1000.0f) << c.x;
        EXPECT_EQ(target0->Var(0), 1.0f);
        EXPECT_EQ(target0->Var(1), 10.0f);
        EXPECT_EQ(source->Var(0), 1.0f);
        EXPECT_EQ(source->Var(1), 10.0f) << "the nearest hit";
        EXPECT_EQ(ray->Var(0), c.hit ? 1.0f : 0.0f) << c.x;
    }
}

TEST_F(ExpressionRayTraceTest, AnUnevenBandAndASourceThatHitsNothing)
{
    ExpressionRayTrace* ray = makeRay("-1,3", {-2.0f, -4.0f}, {4.0f, 8.0f});
    trace();
    // Offsets are source minus destination: 2 is inside, -4 outside.
    EXPECT_EQ(target0->Var(0), 1.0f);
    EXPECT_EQ(target0->Var(1), -4.0f);
    EXPECT_EQ(target1->Var(0), 0.0f);
    EXPECT_EQ(source->Var(1), -4.0f);
    EXPECT_EQ(ray->Var(0), 0.0f);

    target0->SetPos(9.0f, -4.0f, KR_ALL_WINDOWS);
    trace();
    EXPECT_EQ(source->Var(0), 0.0f);
    EXPECT_EQ(source->Var(1), 1000.0f);
    EXPECT_EQ(target0->Var(1), 1000.0f);
}

TEST_F(ExpressionRayTraceTest, TheRayFollowsTheNodesOwnYAxis)
{
    ExpressionRayTrace* ray = makeRay("1", {-10.0f, 0.0f}, {0.0f, 10.0f});
    ray->SetRotZ(1.5707964f, KR_ALL_WINDOWS);
    trace();
    EXPECT_EQ(target0->Var(0), 1.0f);
    EXPECT_NEAR(target0->Var(1), 10.0f, 1e-4f);
    EXPECT_EQ(target1->Var(0), 0.0f);
}

TEST_F(ExpressionRayTraceTest, SceneActiveKeepsTheResults)
{
    ExpressionRayTrace* ray = makeRay("5", {0.0f, 10.0f}, {1.0f, 20.0f});
    trace();
    ASSERT_EQ(ray->Var(0), 1.0f);
    ray->HandleCommand("scene_active");
    EXPECT_EQ(ray->Var(0), 1.0f);
}

using ExpressionXFormMatchTest = ExpressionTest;

TEST_F(ExpressionXFormMatchTest, SourcesMatchWithinPositionAndAngleErrors)
{
    const struct {
        float x, y, rotZ;
        bool match;
    } cases[] = {
        {1.0f, 1.0f, 0.1f, true},
        {2.0f, 0.0f, -0.17f, true},
        {2.01f, 0.0f, 0.0f, false},
        {0.0f, 0.0f, 0.18f, false},
        // Full turns do not count.
        {0.0f, 0.0f, 6.2831855f + 0.05f, true},
    };
    KrImNode* a = plainNode("a");
    KrImNode* b = plainNode("b");
    auto* home = load<ExpressionXFormMatch>(
        "<ExpressionXFormMatch name='home' posErr='2' rotErr='10'><Src node='a'/><Src node='b'/></ExpressionXFormMatch>");
    resolve(home);
    for (const auto& c : cases) {
        a->SetRotZ(c.rotZ, KR_ALL_WINDOWS);
        a->SetPos(c.x, c.y, KR_ALL_WINDOWS);
        EXPECT_EQ(home->Var(0), c.match ? 1.0f : 0.0f) << c.x << "," << c.y << " " << c.rotZ;
        EXPECT_EQ(a->X(0), c.x) << "without snap nothing moves";
    }
    b->SetPos(3.0f, 0.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(home->Var(0), 0.0f) << "every source must match";
    home->HandleCommand("scene_active");
    a->SetPos(9.0f, 0.0f, KR_ALL_WINDOWS);
    a->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    b->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(home->Var(0), 1.0f);
}

TEST_F(ExpressionXFormMatchTest, SnapSetsAMatchingSourceExactlyHome)
{
    KrImNode* piece = plainNode("piece");
    auto* home = load<ExpressionXFormMatch>(
        "<ExpressionXFormMatch name='home' posErr='3' rotErr='20' snap='1'><Src node='piece'/></ExpressionXFormMatch>");
    resolve(home);
    piece->SetRotZ(0.2f, KR_ALL_WINDOWS);
    piece->SetPos(1.0f, -2.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(home->Var(0), 1.0f);
    EXPECT_EQ(piece->X(0), 0.0f);
    EXPECT_EQ(piece->Y(0), 0.0f);
    EXPECT_EQ(piece->RotZ(0), 0.0f);

    piece->SetPos(5.0f, 0.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(home->Var(0), 0.0f);
    EXPECT_EQ(piece->X(0), 5.0f);
}

}  // namespace
