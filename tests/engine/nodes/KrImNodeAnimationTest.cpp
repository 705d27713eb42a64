#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEventListener.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Finishes after a number of updates; logs what happens to it.
class StepAnimation : public Animation {
public:
    StepAnimation(const std::string& name, std::vector<std::string>* log, int steps = 1)
        : m_name(name), m_log(log), m_steps(steps)
    {
    }
    void start(KrImNode*) override {}
    void stop() override { m_log->push_back("stop " + m_name); }
    bool isFinished() override { return m_updates >= m_steps; }
    void update(KrImNode*, float) override
    {
        ++m_updates;
        m_log->push_back("update " + m_name);
    }
    float getTime() override { return 0.0f; }
    void setDuration(float) override {}
    float getDuration() override { return 0.0f; }
    Animation* clone() override { return nullptr; }
    bool isRunning() override { return !isFinished(); }

    int updates() const { return m_updates; }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
    int m_steps;
    int m_updates = 0;
};

class FunctionListener : public AnimationEventListener {
public:
    explicit FunctionListener(std::function<void(const AnimationEvent&)> f) : m_f(std::move(f)) {}
    void onAnimationEvent(AnimationEvent event) override { m_f(event); }

private:
    std::function<void(const AnimationEvent&)> m_f;
};

TEST(NodeAnimationTest, FinishedEventFollowsTheChildrenWithTheAnimationDetached)
{
    std::vector<std::string> log;
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* parent = new KrImNode();
    auto* child = new KrImNode();
    tree.AddNode(nullptr, parent);
    tree.AddNode(parent, child);
    tree.RemoveNode(parent);  // a detached node with a child

    StepAnimation parentAnimation("parent", &log);
    StepAnimation childAnimation("child", &log);
    StepAnimation keeps("later", &log, 5);
    FunctionListener listener([&](const AnimationEvent& e) {
        log.push_back("event " + e.getName());
        EXPECT_EQ(e.getNode()->GetAnimation(), nullptr) << "detached before the listener runs";
        if (e.getNode() == parent) {
            EXPECT_EQ(e.getAnimation(), &parentAnimation);
            log.push_back("parent's event");
        }
    });
    parentAnimation.setListener(&listener);
    childAnimation.setListener(&listener);
    parent->SetAnimation(&parentAnimation);
    child->SetAnimation(&childAnimation);

    parent->UpdateAnimation(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"update parent", "stop parent", "update child", "stop child",
                                             "event AnimationEvent::ANIMATION_FINISHED",
                                             "event AnimationEvent::ANIMATION_FINISHED", "parent's event"}));
    EXPECT_EQ(parent->GetAnimation(), nullptr);

    log.clear();
    parent->UpdateAnimation(0.1f);
    EXPECT_TRUE(log.empty()) << "a finished animation is not stepped again";

    child->SetAnimation(&keeps);
    parent->UpdateAnimation(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"update later"});
    EXPECT_EQ(child->GetAnimation(), &keeps);
    tree.DeleteNode(parent);
}

TEST(NodeAnimationTest, SetAnimationStopsTheOldOneWithoutStartingTheNew)
{
    std::vector<std::string> log;
    KrImNode node;
    StepAnimation first("first", &log);
    StepAnimation second("second", &log);
    node.SetAnimation(&first);
    node.SetAnimation(&second);
    EXPECT_EQ(log, std::vector<std::string>{"stop first"});
    EXPECT_EQ(node.GetAnimation(), &second);
}

TEST(NodeAnimationTest, WithoutListenerAFinishedAnimationIsDetachedSilently)
{
    std::vector<std::string> log;
    KrImNode node;
    StepAnimation once("once", &log);
    node.SetAnimation(&once);
    node.UpdateAnimation(0.1f);
    EXPECT_EQ(node.GetAnimation(), nullptr);
}

// Listeners that change the tree while a parent steps its children. Under
// the offset root: "group" (depth 1) with children "a", "b", "c", then
// "after" (depth 2); each has an animation that finishes on its first step.
class AnimationListChangesTest : public testing::Test {
protected:
    void SetUp() override
    {
        add("group", nullptr, 1);
        for (const char* name : {"a", "b", "c"}) add(name, nodes["group"], 1);
        add("after", nullptr, 2);
    }

    KrImNode* add(const std::string& name, KrImNode* parent, int depth)
    {
        auto* n = new KrImNode();
        n->SetNodeName(name);
        n->SetZDepth(depth);
        tree.AddNode(parent, n);
        animations.push_back(std::make_unique<StepAnimation>(name, &log));
        animations.back()->setListener(&listener);
        n->SetAnimation(animations.back().get());
        nodes[name] = n;
        return n;
    }
    // Steps the whole tree once; returns how often each name was updated.
    std::map<std::string, int> step()
    {
        tree.OffsetRoot()->UpdateAnimation(0.1f);
        std::map<std::string, int> updates;
        for (const std::string& entry : log)
            if (entry.rfind("update ", 0) == 0) ++updates[entry.substr(7)];
        return updates;
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<StepAnimation>> animations;
    KrNodeTree tree{nullptr, {KrRect(0, 0, 99, 99)}};
    std::map<std::string, KrImNode*> nodes;
    std::function<void(KrImNode*)> onFinished = [](KrImNode*) {};
    FunctionListener listener{[this](const AnimationEvent& e) { onFinished(e.getNode()); }};
};

TEST_F(AnimationListChangesTest, DeletingTheNextSiblingSkipsIt)
{
    onFinished = [this](KrImNode* n) {
        if (n->NodeName() == "a") tree.DeleteNode(nodes["b"]);
    };
    const auto updates = step();
    EXPECT_EQ(updates, (std::map<std::string, int>{{"a", 1}, {"c", 1}, {"group", 1}, {"after", 1}}));
}

TEST_F(AnimationListChangesTest, DeletingItsOwnNodeLetsTheWalkGoOn)
{
    onFinished = [this](KrImNode* n) {
        if (n->NodeName() != "group" && n->NodeName() != "after") tree.DeleteNode(n);
    };
    const auto updates = step();
    EXPECT_EQ(updates, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}, {"group", 1}, {"after", 1}}));
    EXPECT_EQ(nodes["group"]->FirstChild(), nullptr);
}

TEST_F(AnimationListChangesTest, DeletingTheParentMidWalkEndsItsWalkOnly)
{
    onFinished = [this](KrImNode* n) {
        if (n->NodeName() == "b") tree.DeleteNode(nodes["group"]);
    };
    const auto updates = step();
    EXPECT_EQ(updates, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"group", 1}, {"after", 1}}));
    EXPECT_EQ(tree.OffsetRoot()->FirstChild(), nodes["after"]);
}

TEST_F(AnimationListChangesTest, AddingAndResortingStepsEveryOtherChildOnce)
{
    onFinished = [this](KrImNode* n) {
        if (n->NodeName() != "a") return;
        nodes["c"]->SetZDepth(0);  // c now comes first, before a
        auto* extra = new KrImNode();
        extra->SetZDepth(-1);
        tree.AddNode(nodes["group"], extra);
    };
    const auto updates = step();
    EXPECT_EQ(updates, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}, {"group", 1}, {"after", 1}}));
}

TEST_F(AnimationListChangesTest, MovingANodeElsewhereStepsItAtMostOnce)
{
    // a keeps running, so a second step in the same pass would show.
    animations.push_back(std::make_unique<StepAnimation>("a", &log, 5));
    nodes["a"]->SetAnimation(animations.back().get());
    log.clear();
    onFinished = [this](KrImNode* n) {
        if (n->NodeName() != "b") return;
        tree.RemoveNode(nodes["a"]);
        tree.AddNode(nodes["after"], nodes["a"]);
    };
    const auto updates = step();
    EXPECT_EQ(updates, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}, {"group", 1}, {"after", 1}}));
}

}  // namespace
