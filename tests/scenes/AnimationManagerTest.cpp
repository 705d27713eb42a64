// Animation groups read from "data/animations/" and the animations made from them.

#include "scenes/AnimationManager.h"

#include "engine/animation/AnimationEventListener.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingListener : public AnimationEventListener {
public:
    void onAnimationEvent(AnimationEvent event) override { names.push_back(event.getName()); }
    std::vector<std::string> names;
};

// A working folder of its own with a "data/animations/" folder.
class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.makeFolder("data/animations"); }

    void writeGroup(const std::string& fileName, const std::string& text)
    {
        std::ofstream(m_folder.file("data/animations/" + fileName), std::ios::binary) << text;
    }

    // A node at (10, 20), scale 1, rotation 0, alpha 200, running the animation.
    static std::unique_ptr<KrImNode> nodeRunning(KrImNodeCurveAnimation& animation)
    {
        auto node = std::make_unique<KrImNode>();
        node->SetPos(10.0f, 20.0f, -1);
        KrColorTransform color;
        color.SetAlpha(200);
        node->SetColor(color, -1);
        node->SetAnimation(&animation);
        animation.start(node.get());
        return node;
    }

    static float alphaOf(const KrImNode& node) { return static_cast<float>(node.CTransform(0).Alpha()); }

    AnimationManager manager;
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();

private:
    testsupport::TempDir m_folder;
    testsupport::ScopedWorkingFolder m_working{m_folder.path()};
};

const char* const walkGroup =
    "<AnimationGroup name=\"walk\">\n"
    "  <Obj object=\"cat\">\n"
    "    <Key time=\"1\" x=\"30\" y=\"-10\" scX=\"1\" rot=\"0.5\" alpha=\"-100\"/>\n"
    "    <Key time=\"2\" x=\"10\" event=\"hit\"/>\n"
    "    <Key time=\"4\" y=\"10\" scX=\"-0.5\" alpha=\"50\" event=\"end\"/>\n"
    "  </Obj>\n"
    "  <Obj object=\"dog\" cycled=\"1\"><K time=\"1\" x=\"5\"/></Obj>\n"
    "  <Obj object=\"bird\" cycled=\"0\"><K time=\"1\" x=\"5\"/></Obj>\n"
    "</AnimationGroup>\n";

TEST_F(AnimationManagerTest, KeysAddUpFromTheNodesValuesAtStart)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    std::unique_ptr<KrImNodeCurveAnimation> animation = manager.getAnimation("walk", "cat");
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 4.0f);
    auto node = nodeRunning(*animation);

    struct Expected {
        float time;
        float x, y, scale, rotation, alpha;
    };
    // Keys are changes from the key before; a key without alpha changes it by 0.
    const Expected table[] = {
        {0.0f, 10.0f, 20.0f, 1.0f, 0.0f, 200.0f},   {0.5f, 25.0f, 15.0f, 1.5f, 0.25f, 150.0f},
        {1.0f, 40.0f, 10.0f, 2.0f, 0.5f, 100.0f},   {1.5f, 45.0f, 10.0f, 2.0f, 0.5f, 100.0f},
        {2.0f, 50.0f, 10.0f, 2.0f, 0.5f, 100.0f},   {3.0f, 50.0f, 15.0f, 1.75f, 0.5f, 125.0f},
        {4.0f, 50.0f, 20.0f, 1.5f, 0.5f, 150.0f},
    };
    float time = 0.0f;
    for (const Expected& expected : table) {
        node->UpdateAnimation(expected.time - time);
        time = expected.time;
        SCOPED_TRACE("time " + std::to_string(expected.time));
        EXPECT_FLOAT_EQ(node->X(0), expected.x);
        EXPECT_FLOAT_EQ(node->Y(0), expected.y);
        EXPECT_FLOAT_EQ(node->ScaleX(0), expected.scale);
        EXPECT_FLOAT_EQ(node->ScaleY(0), expected.scale);
        EXPECT_FLOAT_EQ(node->RotZ(0), expected.rotation);
        EXPECT_NEAR(alphaOf(*node), expected.alpha, 1.0f);
    }
    EXPECT_EQ(node->GetAnimation(), nullptr) << "a one-shot animation ends at its last key";
}

TEST_F(AnimationManagerTest, EventsReachTheListenerBeforeTheEnd)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    auto animation = manager.getAnimation("walk", "cat");
    ASSERT_NE(animation, nullptr);
    RecordingListener listener;
    animation->setListener(&listener);
    auto node = nodeRunning(*animation);

    node->UpdateAnimation(1.5f);
    EXPECT_TRUE(listener.names.empty());
    node->UpdateAnimation(1.0f);
    EXPECT_EQ(listener.names, std::vector<std::string>{"hit"});
    node->UpdateAnimation(2.0f);
    EXPECT_EQ(listener.names, (std::vector<std::string>{"hit", "end", AnimationEvent::ANIMATION_FINISHED}));
}

TEST_F(AnimationManagerTest, CycledFlagOnlyWhereTheObjectSetsIt)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    EXPECT_FALSE(manager.findAnimation("walk_cat")->isCycled());
    EXPECT_TRUE(manager.findAnimation("walk_dog")->isCycled());
    EXPECT_FALSE(manager.findAnimation("walk_bird")->isCycled());
}

TEST_F(AnimationManagerTest, FileIsReadOnceUntilCleared)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    writeGroup("walk.xml", "<AnimationGroup name=\"walk\"><O object=\"cow\"/></AnimationGroup>");
    manager.loadFile("walk.xml");
    EXPECT_NE(manager.findAnimation("walk_cat"), nullptr);
    EXPECT_EQ(manager.findAnimation("walk_cow"), nullptr);

    manager.clear();
    EXPECT_EQ(manager.findAnimation("walk_cat"), nullptr);
    manager.loadFile("walk.xml");
    EXPECT_EQ(manager.findAnimation("walk_cat"), nullptr);
    EXPECT_NE(manager.findAnimation("walk_cow"), nullptr);
}

TEST_F(AnimationManagerTest, MissingFileIsLoggedAndNotTriedAgainUntilCleared)
{
    manager.loadFile("late.xml");
    EXPECT_EQ(log.linesOf("DEBUG"),
              std::vector<std::string>{"Error reading XML file: 'Failed to open file' row = 1 col = 1"});
    EXPECT_EQ(log.matching("<data/animations/late.xml>", {"WARNING"}).size(), 1u);

    writeGroup("late.xml", walkGroup);
    manager.loadFile("late.xml");
    EXPECT_EQ(manager.findAnimation("walk_cat"), nullptr);
    manager.clear();
    manager.loadFile("late.xml");
    EXPECT_NE(manager.findAnimation("walk_cat"), nullptr);
}

TEST_F(AnimationManagerTest, ObjectReadAgainReplacesTheEarlierOne)
{
    writeGroup("walk.xml", walkGroup);
    writeGroup("walk2.xml",
               "<AnimationGroup name=\"walk\"><O object=\"cat\"><K time=\"3\" x=\"1\"/></O></AnimationGroup>");
    manager.loadFile("walk.xml");
    manager.loadFile("walk2.xml");
    EXPECT_FLOAT_EQ(manager.findAnimation("walk_cat")->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(manager.findAnimation("walk_dog")->getDuration(), 1.0f);
}

// Each user drives an animation of its own: two nodes stepping one object
// would each move it, and a listener set by one would hear the other.
TEST_F(AnimationManagerTest, EveryUserGetsAnAnimationOfItsOwn)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    auto first = manager.findAnimation("walk_cat");
    auto second = manager.findAnimation("walk_cat");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());

    RecordingListener firstListener;
    first->setListener(&firstListener);
    second->setCycled(true);
    auto a = nodeRunning(*first);
    auto b = nodeRunning(*second);
    for (int frame = 0; frame < 4; ++frame) {
        a->UpdateAnimation(0.25f);
        b->UpdateAnimation(0.25f);
    }
    EXPECT_FLOAT_EQ(first->getTime(), 1.0f);
    EXPECT_FLOAT_EQ(second->getTime(), 1.0f);
    EXPECT_FLOAT_EQ(a->X(0), 40.0f);
    EXPECT_FLOAT_EQ(b->X(0), 40.0f);
    EXPECT_EQ(second->getListener(), nullptr);
    EXPECT_FALSE(manager.findAnimation("walk_cat")->isCycled());

    // Animations handed out outlive a clear.
    manager.clear();
    a->UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(a->X(0), 45.0f);
}

TEST_F(AnimationManagerTest, NameOfAnAnimationIsTheKeyItWasMadeFrom)
{
    writeGroup("walk.xml", walkGroup);
    manager.loadFile("walk.xml");
    auto cat = manager.getAnimation("walk", "cat");
    std::unique_ptr<Animation> copy(cat->clone());
    KrImNodeCurveAnimation foreign;
    EXPECT_EQ(manager.getAnimationName(cat.get()), "walk_cat");
    EXPECT_EQ(manager.getAnimationName(copy.get()), "");
    EXPECT_EQ(manager.getAnimationName(&foreign), "");
    EXPECT_EQ(manager.getAnimationName(nullptr), "");
    EXPECT_EQ(manager.findAnimation("walk_cow"), nullptr);
}

// A damaged file or object is logged and skipped; the objects around a
// damaged one still load.
TEST_F(AnimationManagerTest, DamagedGroupsAndObjectsAreLoggedAndSkipped)
{
    struct Case {
        const char* name;
        const char* text;
        const char* warning;
        bool okLoads;  // the object "ok" beside the damage
    };
    const Case cases[] = {
        {"not XML", "<AnimationGroup name=\"g\"><O object=\"a\"><O object=\"ok\"/>", "can't read animation group",
         false},
        {"no group", "<Group name=\"g\"><O object=\"a\"/><O object=\"ok\"/></Group>", "has no AnimationGroup",
         false},
        {"group without name", "<AnimationGroup><O object=\"a\"/><O object=\"ok\"/></AnimationGroup>",
         "has no AnimationGroup", false},
        {"object without name", "<AnimationGroup name=\"g\"><O/><O object=\"ok\"/></AnimationGroup>",
         "an object without its name", true},
        {"value not a number",
         "<AnimationGroup name=\"g\"><O object=\"a\"><K time=\"1\" x=\"1,5\"/></O><O object=\"ok\"/></AnimationGroup>",
         "a key value is not a number", true},
        {"value not finite",
         "<AnimationGroup name=\"g\"><O object=\"a\"><K time=\"inf\"/></O><O object=\"ok\"/></AnimationGroup>",
         "a key value is not a number", true},
        {"alpha not an integer",
         "<AnimationGroup name=\"g\"><O object=\"a\"><K time=\"1\" alpha=\"half\"/></O><O object=\"ok\"/>"
         "</AnimationGroup>",
         "a key value is not a number", true},
        {"time going back",
         "<AnimationGroup name=\"g\"><O object=\"a\"><K time=\"2\"/><K time=\"1\"/></O><O object=\"ok\"/>"
         "</AnimationGroup>",
         "before the previous key", true},
        {"negative time",
         "<AnimationGroup name=\"g\"><O object=\"a\"><K time=\"-1\"/></O><O object=\"ok\"/></AnimationGroup>",
         "before the previous key", true},
        {"cycled not an integer",
         "<AnimationGroup name=\"g\"><O object=\"a\" cycled=\"yes\"/><O object=\"ok\"/></AnimationGroup>",
         "cycled is not an integer", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.clear();
        log.clear();
        writeGroup("g.xml", c.text);
        manager.loadFile("g.xml");
        EXPECT_EQ(manager.findAnimation("g_a"), nullptr);
        EXPECT_EQ(log.matching(c.warning, {"WARNING"}).size(), 1u) << testing::PrintToString(log.lines());
        EXPECT_EQ(manager.findAnimation("g_ok") != nullptr, c.okLoads);
    }
}

}  // namespace
