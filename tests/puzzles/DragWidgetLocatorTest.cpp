// The locator: clicked, it follows the mouse, reports how near it is to its
// targets, locks onto one it rests on and glides home.
#include "puzzles/DragWidgetLocator.h"

#include "engine/nodes/KrImNodeListener.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using puzzletest::square;

class RecordingListener : public KrImNodeListener {
public:
    void onNodeEvent(std::string event, float) override { events.push_back(event); }
    std::vector<std::string> events;
};

constexpr float kFrame = 0.1f;

// SDL has the mouse at the window's corner here (no video): a following
// locator goes to (0, 0), inside the target Spot.
std::string locator(const std::string& radii)
{
    return square("Spot", 0, 0, 50) + "<DragWidgetLocator name='L' x='100' y='100' " + radii +
           "><Target node='Spot'/>" + square("Lens", 0, 0, 10) + "</DragWidgetLocator>";
}

void frame(puzzletest::PuzzleTree& tree, DragWidgetLocator* locator)
{
    tree.tree().UpdateTransforms();
    locator->UpdateAnimation(kFrame);
}

TEST(DragWidgetLocatorTest, RestingOnATargetLocksOnceAndGlidesHome)
{
    puzzletest::PuzzleTree tree;
    RecordingListener listener;
    auto* lens = tree.load<DragWidgetLocator>(locator("minR='10' maxR='100' lockPeriod='0.5'"));
    ASSERT_NE(lens, nullptr);
    ASSERT_EQ(lens->targets().size(), 1u);
    lens->SetListener(&listener);

    tree.click(1, 105, 105);
    ASSERT_TRUE(lens->isFollowing());
    frame(tree, lens);
    EXPECT_EQ(lens->X(0), 0.0f);
    frame(tree, lens);
    EXPECT_FLOAT_EQ(lens->proximity(), 100.0f / 90.0f);
    EXPECT_FLOAT_EQ(lens->handler()->Var(1), 100.0f / 90.0f);
    EXPECT_EQ(lens->lockTarget(), tree.find("Spot"));
    for (int i = 0; i < 10; ++i) frame(tree, lens);
    EXPECT_EQ(listener.events, std::vector<std::string>{"locator_lock"});
    EXPECT_FALSE(lens->isFollowing());
    for (int i = 0; i < 10; ++i) frame(tree, lens);
    EXPECT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(lens->X(0), 100.0f);
    EXPECT_EQ(lens->Y(0), 100.0f);
}

// A rest of 1e20 s would never lock, and the puzzle would never go on.
TEST(DragWidgetLocatorTest, ALockPeriodBeyondTenSecondsIsTakenAsTenWithAWarning)
{
    puzzletest::PuzzleTree tree;
    RecordingListener listener;
    testing::internal::CaptureStdout();
    auto* lens = tree.load<DragWidgetLocator>(locator("minR='10' maxR='100' lockPeriod='1e20'"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "element <DragWidgetLocator> attribute <lockPeriod> = <1e20> is outside 0 to 10, "
                  "10 taken"),
              std::string::npos);
    ASSERT_NE(lens, nullptr);
    lens->SetListener(&listener);
    tree.click(1, 105, 105);
    for (int i = 0; i < 95; ++i) frame(tree, lens);
    EXPECT_TRUE(listener.events.empty());
    for (int i = 0; i < 10; ++i) frame(tree, lens);
    EXPECT_EQ(listener.events, std::vector<std::string>{"locator_lock"});
}

TEST(DragWidgetLocatorTest, WithMinRZeroItNeverLocks)
{
    puzzletest::PuzzleTree tree;
    RecordingListener listener;
    auto* lens = tree.load<DragWidgetLocator>(locator("maxR='100' minF='1' maxF='3'"));
    lens->SetListener(&listener);
    tree.click(1, 105, 105);
    for (int i = 0; i < 30; ++i) frame(tree, lens);
    EXPECT_FLOAT_EQ(lens->proximity(), 1.0f);
    EXPECT_FLOAT_EQ(lens->frequency(), 3.0f);
    EXPECT_EQ(lens->lockTarget(), nullptr);
    EXPECT_TRUE(listener.events.empty());
}

TEST(DragWidgetLocatorTest, BadRadiiAndMissingTargetsGiveNoNumbersThatAreNot)
{
    puzzletest::PuzzleTree tree;
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    auto* lens = tree.load<DragWidgetLocator>(
        "<DragWidgetLocator name='L' minR='50' maxR='50'><Target node='Nowhere'/>" + square("Lens", 0, 0, 10) +
        "</DragWidgetLocator>");
    ASSERT_NE(lens, nullptr);
    EXPECT_EQ(log.linesOf("ERROR").size(), 1u) << "maxR must exceed minR";
    EXPECT_TRUE(lens->targets().empty());
    tree.click(1, 5, 5);
    for (int i = 0; i < 5; ++i) frame(tree, lens);
    EXPECT_EQ(lens->proximity(), 0.0f) << "nothing to be near";
    EXPECT_TRUE(std::isfinite(lens->phase()));
    EXPECT_EQ(DragWidgetLocator::proximityAt(0.0f, 50.0f, 50.0f), 0.0f);
}

}  // namespace
