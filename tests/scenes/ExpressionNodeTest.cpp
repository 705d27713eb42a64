// Expression nodes driven by their variables and sources: link events and
// antievents, scene events once per activation, re-evaluation of sources,
// re-entrancy, and the faults that must leave the rest working.

#include "tests/support/ExpressionTestFixture.h"

#include <string>
#include <vector>

namespace {

using scenetest::EventRecorder;
using scenetest::ExpressionTest;
using Commands = std::vector<std::string>;

using ExpressionNodeEventsTest = ExpressionTest;

TEST_F(ExpressionNodeEventsTest, LinkEventsAlternateAsTheVariableCrossesZero)
{
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='door' event0='open' antievent0='close'/>"
                                "<Dst node='door' event1='lit'/></ExpressionNode>");
    resolve(node);
    EXPECT_EQ(takeCommands(), Commands{});

    const struct {
        int index;
        float value;
        Commands commands;
    } steps[] = {
        {0, 1.0f, {"door open"}}, {0, 1.0f, {}}, {0, 2.0f, {}},         {0, 0.0f, {"door close"}},
        {0, 0.0f, {}},            {0, -1.0f, {}}, {0, 0.5f, {"door open"}}, {1, 1.0f, {"door lit"}},
        // Variable 1 has no antievent.
        {1, 0.0f, {}},
    };
    for (const auto& step : steps) {
        node->SetVar(step.index, step.value);
        EXPECT_EQ(takeCommands(), step.commands) << "var" << step.index << " = " << step.value;
        EXPECT_EQ(node->Var(step.index), step.value);
    }
    EXPECT_EQ(linesOf("DEBUG").back(), "ExpressionNode e var1 Dst node event lit sent to door");
}

TEST_F(ExpressionNodeEventsTest, SceneEventIsSentOnceUntilSceneActive)
{
    EventRecorder scene;
    ExpressionNode* node = load("<ExpressionNode name='e' event0='solved' event2='half'/>");
    node->SetListener(&scene);
    resolve(node);

    node->SetVar(0, 1.0f);
    node->SetVar(0, 0.0f);
    node->SetVar(0, 1.0f);
    node->SetVar(2, 1.0f);
    EXPECT_EQ(scene.events, (Commands{"solved@0.000000", "half@0.000000"}));

    // The reset clears without evaluating or sending anything.
    node->BroadcastCommand("scene_active");
    EXPECT_EQ(node->Var(0), 0.0f);
    EXPECT_EQ(node->Var(2), 0.0f);
    EXPECT_EQ(scene.events.size(), 2u);
    node->SetVar(0, 1.0f);
    EXPECT_EQ(scene.events.back(), "solved@0.000000");
    EXPECT_EQ(scene.events.size(), 3u);
}

TEST_F(ExpressionNodeEventsTest, SceneActiveRearmsTheLinkEventsWithoutAntievents)
{
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='door' event0='open' antievent0='close'/>"
                                "</ExpressionNode>");
    resolve(node);
    node->SetVar(0, 1.0f);
    node->HandleCommand("scene_active");
    EXPECT_EQ(takeCommands(), Commands{"door open"});
    node->SetVar(0, 1.0f);
    EXPECT_EQ(takeCommands(), Commands{"door open"});
}

// A variable that is positive once the links are resolved sends its events
// then, as if it had just risen from 0.
TEST_F(ExpressionNodeEventsTest, ResolvingSendsTheEventsOfVariablesAlreadySet)
{
    EventRecorder scene;
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e' event0='ready'><Src node='door' v0='5'/>"
                                "<Dst node='door' event0='open'/></ExpressionNode>");
    node->SetListener(&scene);
    resolve(node);
    EXPECT_EQ(node->Var(0), 5.0f);
    EXPECT_EQ(takeCommands(), Commands{"door open"});
    EXPECT_EQ(scene.events, Commands{"ready@0.000000"});
}

using ExpressionNodeLinksTest = ExpressionTest;

TEST_F(ExpressionNodeLinksTest, MovingASourceReevaluatesItsLink)
{
    KrImNode* source = plainNode("slider");
    source->SetPos(3.0f, 4.0f, KR_ALL_WINDOWS);
    ExpressionNode* node = load("<ExpressionNode name='e'><Src node='slider' v0='x' v1='y*2'/></ExpressionNode>");
    resolve(node);
    EXPECT_EQ(node->Var(0), 3.0f);
    EXPECT_EQ(node->Var(1), 8.0f);

    source->SetPos(10.0f, -1.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(node->Var(0), 10.0f);
    EXPECT_EQ(node->Var(1), -2.0f);
}

TEST_F(ExpressionNodeLinksTest, SoloSourceEvaluatesOnlyTheLinksOfTheChangedNode)
{
    const struct {
        const char* soloSrc;
        const char* afterMovingA;
    } cases[] = {{"1", "1,0"}, {"0", "1,1"}};
    for (const auto& c : cases) {
        KrImNode* a = plainNode("a");
        plainNode("b");
        ExpressionNode* node = load(std::string("<ExpressionNode name='e' soloSrc='") + c.soloSrc +
                                    "'><Src node='a' do='ca = ca + 1'/><Src node='b' do='cb = cb + 1'/>"
                                    "</ExpressionNode>");
        run("ca = 0 cb = 0");
        resolve(node);
        run("ca = 0 cb = 0");
        a->MoveBy(1.0f, 0.0f);
        EXPECT_EQ(evaluate("ca .. ',' .. cb"), c.afterMovingA) << "soloSrc " << c.soloSrc;
        deleteNode(a);
        deleteNode(gameRoot->FirstChild());
        deleteNode(node);
    }
}

TEST_F(ExpressionNodeLinksTest, APathMatchingThreeNodesGivesThreeEvaluatedLinks)
{
    KrImNode* row = plainNode("row");
    for (int i = 0; i < 3; ++i) plainNode("lamp", row);
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='lamp' x='7 + _in:Var(0)'/></ExpressionNode>");
    resolve(node);
    ASSERT_EQ(node->dstLinks().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(node->dstLinks()[i].node.get(), row->ChildAt(i));
        EXPECT_EQ(row->ChildAt(i)->X(0), 7.0f) << i;
    }
    node->SetVar(0, 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->ChildAt(i)->X(0), 8.0f) << i;
}

TEST_F(ExpressionNodeLinksTest, ThisIndexStepsFindTheNodeAtTheSamePosition)
{
    KrImNode* left = plainNode("left");
    plainNode("pad", left);
    KrImNode* right = plainNode("right");
    for (int i = 0; i < 3; ++i) plainNode("cell" + std::to_string(i), right);
    ExpressionNode* node =
        load("<ExpressionNode name='e'><Dst node='right:#this_i' y='5'/><Dst node='right:#this_ix' y='6'/>"
             "</ExpressionNode>",
             left);
    resolve(node);
    ASSERT_EQ(node->dstLinks().size(), 1u);
    EXPECT_EQ(node->dstLinks()[0].node.get(), right->ChildAt(1));
    EXPECT_EQ(right->ChildAt(1)->Y(0), 5.0f);
    EXPECT_EQ(linesOf("ERROR"), (Commands{"findByNameInChildren: right bad child index this_ix",
                                          "ExpressionNode e can't find node with name right:#this_ix"}));
}

TEST_F(ExpressionNodeLinksTest, UnchangedValueStillEvaluatesAndNotifiesButSendsNoLinkEvents)
{
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='door' event0='open' do='runs = runs + 1'/>"
                                "</ExpressionNode>");
    run("runs = 0");
    resolve(node);
    auto* watcher = addRecordingNode("watcher", gameRoot);
    KrImNode::AddDependent(watcher, node);
    run("runs = 0");
    takeCommands();

    node->SetVar(0, 0.0f);
    EXPECT_EQ(evaluate("runs"), "1");
    EXPECT_EQ(takeCommands(), Commands{"watcher saw e"});
}

// A Dst function that changes the node's own variables does not run the
// Dst links again.
TEST_F(ExpressionNodeLinksTest, DstEvaluationIsNotReentrant)
{
    plainNode("target");
    ExpressionNode* node =
        load("<ExpressionNode name='e'><Dst node='target' do='_in:SetVar(1, _in:Var(1) + 1)'/></ExpressionNode>");
    resolve(node);
    EXPECT_EQ(node->Var(1), 1.0f);
    node->SetVar(0, 1.0f);
    EXPECT_EQ(node->Var(1), 2.0f);
}

TEST_F(ExpressionNodeLinksTest, BrokenLinksAreDroppedAndTheRestWorks)
{
    KrImNode* target = plainNode("target");
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst x='1'/><Dst node='nowhere' x='2'/>"
                                "<Dst node='target' do='error(\"boom\")'/><Dst node='target' y='1 +'/>"
                                "<Dst node='target' x='_in:Var(0) * 3'/></ExpressionNode>");
    resolve(node);
    EXPECT_EQ(node->dstLinks().size(), 3u);
    EXPECT_EQ(linesOf("ERROR"), (Commands{"ExpressionNode Src/Dst element has no attribute 'node'",
                                          "ExpressionNode e can't find node with name nowhere"}));

    node->SetVar(0, 2.0f);
    EXPECT_EQ(target->X(0), 6.0f);
    EXPECT_EQ(target->Y(0), 0.0f);
    const std::string lua = allLinesOf("lua");
    EXPECT_NE(lua.find("LUA ERROR in func_"), std::string::npos) << lua;
    EXPECT_NE(lua.find("boom"), std::string::npos) << lua;
}

// A linked node deleted with its part of the tree leaves its links dead: the
// expression node calls no function and sends no event to it, and the links
// to nodes that are still there go on working.
TEST_F(ExpressionNodeLinksTest, LinksToADeletedNodeAreSkipped)
{
    KrImNode* gone = plainNode("gone");
    KrImNode* kept = plainNode("kept");
    addRecordingNode("door", gameRoot);
    ExpressionNode* node = load("<ExpressionNode name='e' soloSrc='0'>"
                                "<Src node='gone' v1='x'/><Src node='kept' v2='x'/>"
                                "<Dst node='gone' x='_in:Var(0)' event0='open'/>"
                                "<Dst node='door' event0='open'/></ExpressionNode>");
    resolve(node);
    deleteNode(gone);
    node->SetVar(0, 2.0f);
    EXPECT_EQ(takeCommands(), Commands{"door open"});
    kept->SetPos(5.0f, 0.0f, KR_ALL_WINDOWS);
    EXPECT_EQ(node->Var(2), 5.0f);
    const std::string lua = allLinesOf("lua");
    EXPECT_EQ(lua.find("LUA ERROR"), std::string::npos) << lua;
}

TEST_F(ExpressionNodeLinksTest, OutputNodesArriveAsTheirMostSpecificClass)
{
    ExpressionNode* other = load("<ExpressionNode name='other'/>");
    ExpressionNode* node = load("<ExpressionNode name='e'><Dst node='other' v2='_in:Var(0) + 4'/></ExpressionNode>");
    resolve(node);
    node->SetVar(0, 1.0f);
    EXPECT_EQ(other->Var(2), 5.0f);
}

TEST_F(ExpressionNodeLinksTest, TheDumpNamesTheElement)
{
    ExpressionNode* node = load("<ExpressionNode name='e'/>");
    TiXmlElement element("Node");
    node->SaveToXML(&element);
    EXPECT_STREQ(element.Attribute("Element"), "ExpressionNode");
    EXPECT_STREQ(element.Attribute("name"), "e");
}

}  // namespace
