// The event track of a curve animation: which frames send an entry, in what
// order, and where the entries stand against the node's finished event.
#include "engine/nodes/KrImNodeCurveAnimation.h"

#include "engine/animation/AnimationEventListener.h"
#include "engine/nodes/KrImNode.h"
#include "engine/animation/ParameterCurve.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Received {
    std::string name;
    int frame;
    bool stillAttached;
};

class RecordingListener : public AnimationEventListener {
public:
    void onAnimationEvent(AnimationEvent event) override
    {
        const bool attached = event.getNode() && event.getNode()->GetAnimation() == event.getAnimation();
        received.push_back({event.getName(), frame, attached});
        if (onEvent)
            onEvent(event);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const Received& r : received)
            result.push_back(r.name);
        return result;
    }

    int frame = 0;
    std::vector<Received> received;
    std::function<void(const AnimationEvent&)> onEvent;
};

class EventTrackTest : public ::testing::Test {
protected:
    // A one-property animation of the given length, attached and started.
    KrImNodeCurveAnimation* attach(float duration)
    {
        auto* curve = new ParameterCurve;
        curve->addKey(duration, 10.0f, IParameterCurve::LINEAR);
        animation.setXCurve(curve);
        animation.setListener(&listener);
        node.SetAnimation(&animation);
        animation.start(&node);
        return &animation;
    }

    void runFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) {
            node.UpdateAnimation(dt);
            ++listener.frame;
        }
    }

    KrImNode node;
    KrImNodeCurveAnimation animation;
    RecordingListener listener;
};

TEST_F(EventTrackTest, EntryOnAFrameBoundaryIsSentInBothFrames)
{
    attach(2.0f);
    animation.addEvent("hit", 1.0f);

    runFrames(3, 0.5f);

    ASSERT_EQ(listener.received.size(), 2u);
    EXPECT_EQ(listener.received[0].frame, 1);
    EXPECT_EQ(listener.received[1].frame, 2);
}

TEST_F(EventTrackTest, EntriesOfOneFrameComeInTrackOrder)
{
    attach(2.0f);
    animation.addEvent("late", 0.4f);
    animation.addEvent("early", 0.1f);
    animation.addEvent("outside", 0.6f);

    runFrames(1, 0.5f);

    EXPECT_EQ(listener.names(), (std::vector<std::string>{"late", "early"}));
}

TEST_F(EventTrackTest, EntriesAtTheEndComeBeforeTheFinishedEvent)
{
    attach(1.0f);
    animation.addEvent("end", 1.0f);
    animation.addEvent("middle", 0.75f);

    runFrames(2, 0.5f);

    EXPECT_EQ(listener.names(),
              (std::vector<std::string>{"end", "middle", AnimationEvent::ANIMATION_FINISHED}));
    ASSERT_EQ(listener.received.size(), 3u);
    EXPECT_TRUE(listener.received[0].stillAttached);
    EXPECT_FALSE(listener.received[2].stillAttached);
    EXPECT_EQ(node.GetAnimation(), nullptr);
    EXPECT_EQ(listener.received[2].frame, 1);
}

TEST_F(EventTrackTest, ZeroDurationSendsItsEntriesAndFinishesInTheFirstFrame)
{
    animation.setListener(&listener);
    animation.addEvent("only", 0.0f);
    node.SetAnimation(&animation);
    animation.start(&node);

    runFrames(1, 0.04f);

    EXPECT_EQ(listener.names(), (std::vector<std::string>{"only", AnimationEvent::ANIMATION_FINISHED}));
}

TEST_F(EventTrackTest, CycledLoopDoesNotResendItsStartAfterAWrap)
{
    attach(1.0f);
    animation.setCycled(true);
    animation.addEvent("start", 0.0f);
    animation.addEvent("seam", 1.0f);

    runFrames(4, 0.4f);

    ASSERT_EQ(listener.names(), (std::vector<std::string>{"start", "seam"}));
    EXPECT_EQ(listener.received[0].frame, 0);
    EXPECT_EQ(listener.received[1].frame, 2);
    EXPECT_EQ(node.GetAnimation(), &animation);
}

TEST_F(EventTrackTest, WithoutListenerTheAnimationFinishesSilently)
{
    attach(1.0f);
    animation.setListener(nullptr);
    animation.addEvent("hit", 0.5f);

    runFrames(3, 0.5f);

    EXPECT_TRUE(listener.received.empty());
    EXPECT_EQ(node.GetAnimation(), nullptr);
}

// A listener may act on the animation while its entries are being sent; the
// entries of the frame still all arrive.
TEST_F(EventTrackTest, ListenerThatReplacesTheAnimationStillGetsTheFrameEntries)
{
    attach(2.0f);
    animation.addEvent("first", 0.2f);
    animation.addEvent("second", 0.3f);
    KrImNodeCurveAnimation successor;
    successor.setDuration(5.0f);
    listener.onEvent = [&](const AnimationEvent& event) {
        if (event.getName() == "first")
            node.SetAnimation(&successor);
    };

    runFrames(1, 0.5f);

    EXPECT_EQ(listener.names(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(node.GetAnimation(), &successor);
}

// A listener that deletes the animated node on one entry ends the frame's
// entries there: the later ones would name the deleted node.
TEST(EventTrackNodeDeletedTest, EntriesStopWithTheNodeThatAListenerDeleted)
{
    auto* node = new KrImNode;
    KrImNodeCurveAnimation animation;
    RecordingListener listener;
    auto* curve = new ParameterCurve;
    curve->addKey(2.0f, 10.0f, IParameterCurve::LINEAR);
    animation.setXCurve(curve);
    animation.setListener(&listener);
    animation.addEvent("first", 0.2f);
    animation.addEvent("second", 0.3f);
    listener.onEvent = [](const AnimationEvent& event) {
        if (event.getName() == "first") delete event.getNode();
    };
    node->SetAnimation(&animation);
    animation.start(node);

    node->UpdateAnimation(0.5f);

    EXPECT_EQ(listener.names(), std::vector<std::string>{"first"});
}

} // namespace
