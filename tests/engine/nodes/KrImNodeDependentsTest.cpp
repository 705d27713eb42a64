#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A dependent that logs each notice and may act on it.
class WatchingNode : public KrImNode {
public:
    WatchingNode(const std::string& name, std::vector<std::string>* log) : m_log(log) { SetNodeName(name); }
    void DependencyChanged(KrImNode* source) override
    {
        m_log->push_back(NodeName() + " <- " + source->NodeName());
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    std::vector<std::string>* m_log;
};

class DependentsTest : public testing::Test {
protected:
    void SetUp() override { watched.SetNodeName("w"); }

    std::vector<std::string> log;
    KrImNode watched;
    WatchingNode first{"first", &log};
    WatchingNode second{"second", &log};
    WatchingNode third{"third", &log};
};

TEST_F(DependentsTest, AreToldInOrderOnEveryChangeEvenWithoutOne)
{
    KrImNode::AddDependent(&first, &watched);
    KrImNode::AddDependent(&second, &watched);
    watched.SetPos(0.0f, 0.0f, -1);  // same values: nothing invalid, still told
    EXPECT_EQ(log, (std::vector<std::string>{"first <- w", "second <- w"}));

    log.clear();
    KrColorTransform c;
    c.SetAlpha(10);
    watched.SetColor(c, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first <- w", "second <- w"}));
}

TEST_F(DependentsTest, AddingAgainListsOnceAtTheEnd)
{
    KrImNode::AddDependent(&first, &watched);
    KrImNode::AddDependent(&second, &watched);
    KrImNode::AddDependent(&first, &watched);
    watched.NotifyDependents();
    EXPECT_EQ(log, (std::vector<std::string>{"second <- w", "first <- w"}));

    log.clear();
    KrImNode::RemoveDependent(&first, &watched);
    watched.NotifyDependents();
    EXPECT_EQ(log, std::vector<std::string>{"second <- w"});
}

TEST_F(DependentsTest, ChangingTheWatchedNodeWhileTellingIsNotReEntered)
{
    KrImNode::AddDependent(&first, &watched);
    first.onChange = [this] { watched.SetPos(5.0f, 5.0f, -1); };
    watched.SetPos(1.0f, 1.0f, -1);
    EXPECT_EQ(log, std::vector<std::string>{"first <- w"});
    EXPECT_EQ(watched.X(0), 5.0f);

    log.clear();
    first.onChange = nullptr;
    watched.MoveBy(1.0f, 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"first <- w"}) << "telling works again afterwards";
}

TEST_F(DependentsTest, ListChangesDuringTheWalkTakeEffectSafely)
{
    KrImNode::AddDependent(&first, &watched);
    KrImNode::AddDependent(&second, &watched);
    first.onChange = [this] {
        KrImNode::RemoveDependent(&second, &watched);
        KrImNode::AddDependent(&third, &watched);
    };
    watched.NotifyDependents();
    EXPECT_EQ(log, std::vector<std::string>{"first <- w"}) << "dropped: not told; added: told next time";

    log.clear();
    first.onChange = nullptr;
    watched.NotifyDependents();
    EXPECT_EQ(log, (std::vector<std::string>{"first <- w", "third <- w"}));
}

TEST_F(DependentsTest, ADependentDeletedDuringTheWalkIsNotToldAfterwards)
{
    auto* doomed = new WatchingNode("doomed", &log);
    KrImNode::AddDependent(&first, &watched);
    KrImNode::AddDependent(doomed, &watched);
    KrImNode::AddDependent(&second, &watched);
    first.onChange = [&doomed] {
        delete doomed;
        doomed = nullptr;
    };
    watched.NotifyDependents();
    EXPECT_EQ(log, (std::vector<std::string>{"first <- w", "second <- w"}));
}

TEST_F(DependentsTest, TheWatchedNodeDeletedDuringTheWalkEndsIt)
{
    auto* doomedWatched = new KrImNode();
    doomedWatched->SetNodeName("dw");
    KrImNode::AddDependent(&first, doomedWatched);
    KrImNode::AddDependent(&second, doomedWatched);
    first.onChange = [&doomedWatched] { delete doomedWatched; };
    doomedWatched->NotifyDependents();
    EXPECT_EQ(log, std::vector<std::string>{"first <- dw"});

    log.clear();
    first.onChange = nullptr;
    KrImNode::AddDependent(&first, &watched);
    watched.NotifyDependents();
    EXPECT_EQ(log, std::vector<std::string>{"first <- w"}) << "nothing dangles on either side";
}

TEST_F(DependentsTest, EnteringOrLeavingTheTreeForgetsTheLinks)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* node = new KrImNode();
    node->SetNodeName("n");
    KrImNode::AddDependent(&first, node);
    tree.AddNode(nullptr, node);
    node->NotifyDependents();
    EXPECT_TRUE(log.empty());

    KrImNode::AddDependent(&first, node);
    auto* dependent = new WatchingNode("inTree", &log);
    tree.AddNode(nullptr, dependent);
    KrImNode::AddDependent(dependent, &watched);
    tree.DeleteNode(dependent);
    tree.RemoveNode(node);
    node->NotifyDependents();
    watched.NotifyDependents();
    EXPECT_TRUE(log.empty()) << "the deleted dependent is gone from watched's list too";
    tree.DeleteNode(node);
}

}  // namespace
