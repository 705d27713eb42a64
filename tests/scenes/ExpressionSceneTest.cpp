// A scene's own expression nodes and the ones its node file declares:
// loading, the init, per-frame and activation anchors, and scene events.

#include "tests/support/ExpressionTestFixture.h"

#include "scenes/ExpressionRayTrace.h"
#include "scenes/ExpressionXFormMatch.h"

#include <cmath>
#include <filesystem>

namespace {

using scenetest::ExpressionTest;
using scenetest::TestScene;
using Events = std::vector<std::string>;

class ExpressionSceneTest : public ExpressionTest {
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        run("inits = 0 frames = 0");
    }

    void writeNodeFile(const std::string& xml) { writeFile("data/scenes/init_Hall.xml", xml); }

    ExpressionNode* expression(TestScene& scene, const std::string& path)
    {
        KrImNode* node = scene.getNodeByName(path);
        return node ? node->ToExpressionNode() : nullptr;
    }
};

TEST_F(ExpressionSceneTest, TheNodeFileDeclaresExpressionNodesOfEachKind)
{
    writeNodeFile("<Scene><ExpressionNode name='plain' soloSrc='0'><Node name='inner'/></ExpressionNode>"
                  "<ExpressionRayTrace name='ray' error='2,3'/><ExpressionRayTrace name='wide' error='5'/>"
                  "<ExpressionXFormMatch name='home' posErr='1.5' rotErr='90' snap='1'/></Scene>");
    TestScene scene("Hall");
    scene.init();

    ExpressionNode* plain = expression(scene, "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Parent(), scene.getCommonRoot());
    EXPECT_NE(scene.getNodeByName("plain:inner"), nullptr);
    EXPECT_EQ(plain->GetListener(), &scene);

    auto* ray = dynamic_cast<ExpressionRayTrace*>(scene.getNodeByName("ray"));
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->errorMin(), 2.0f);
    EXPECT_EQ(ray->errorMax(), 3.0f);
    auto* wide = dynamic_cast<ExpressionRayTrace*>(scene.getNodeByName("wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->errorMin(), -5.0f);
    EXPECT_EQ(wide->errorMax(), 5.0f);

    auto* home = dynamic_cast<ExpressionXFormMatch*>(scene.getNodeByName("home"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->posErr(), 1.5f);
    EXPECT_NEAR(home->rotErr(), 1.5707964f, 1e-6f);
    EXPECT_TRUE(home->snaps());
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    scene.release();
}

TEST_F(ExpressionSceneTest, TheSceneMakesItsThreeAnchorsAsExpressionNodes)
{
    TestScene scene("Hall");
    scene.init();
    for (const char* name : {"_scene_init_", "_scene_quant_", "_scene_active_"}) {
        ExpressionNode* node = expression(scene, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->Parent(), scene.getRoot()) << name;
    }
    scene.release();
}

TEST_F(ExpressionSceneTest, InitExpressionsRunOnRequestAndQuantOnesEveryFrame)
{
    writeNodeFile("<Scene><ExpressionNode name='e'><Src node='_scene_init_' do='inits = inits + 1'/>"
                  "<Src node='_scene_quant_' do='frames = frames + 1'/></ExpressionNode></Scene>");
    TestScene scene("Hall");
    scene.init();
    run("inits = 0 frames = 0");

    scene.runInitExpressions();
    EXPECT_EQ(evaluate("inits .. ',' .. frames"), "1,0");
    for (int frame = 0; frame < 3; ++frame) scene.update(0.02f);
    EXPECT_EQ(evaluate("inits .. ',' .. frames"), "1,3");
    scene.release();
}

TEST_F(ExpressionSceneTest, ActivationResetsAndTheSceneEventIsSentOncePerActivation)
{
    writeNodeFile("<Scene><Node name='lamp'/><ExpressionNode name='e' event0='ready'>"
                  "<Src node='_scene_active_' v0='1'/><Dst node='lamp' event0='light_on'/></ExpressionNode></Scene>");
    TestScene scene("Hall");
    scene.init();
    ExpressionNode* node = expression(scene, "e");
    ASSERT_NE(node, nullptr);
    // The evaluation while resolving already set the variable.
    EXPECT_EQ(scene.sent, Events{"ready"});
    scene.sent.clear();

    scene.setActive(true);
    EXPECT_EQ(node->Var(0), 1.0f);
    EXPECT_EQ(scene.sent, Events{"ready"});
    node->SetVar(0, 0.0f);
    node->SetVar(0, 1.0f);
    EXPECT_EQ(scene.sent, Events{"ready"});

    scene.setActive(false);
    scene.setActive(true);
    EXPECT_EQ(scene.sent, (Events{"ready", "ready"}));
    scene.setActive(false);
    scene.release();
}

TEST_F(ExpressionSceneTest, ASceneEventAppliesTheOutputLinksOfItsNode)
{
    writeNodeFile("<Scene><Node name='lamp'/><ExpressionNode name='_scene_on_event_bell'>"
                  "<Dst node='lamp' x='_x + 10'/></ExpressionNode></Scene>");
    TestScene scene("Hall");
    scene.init();
    KrImNode* lamp = scene.getNodeByName("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->X(0), 10.0f);

    scene.sendEvent("bell");
    EXPECT_EQ(lamp->X(0), 20.0f);
    scene.sendEvent("other");
    EXPECT_EQ(lamp->X(0), 20.0f);
    scene.release();
}

// Links are written for nodes: the test call that follows their
// compilation gives them numbers, on which they stop. Making the scene is
// no error for all that, and the links work on their nodes.
TEST_F(ExpressionSceneTest, LinksWrittenForNodesLogNoErrorWhenTheSceneIsMade)
{
    writeNodeFile(
        "<Scene><Node name='lamp' x='5'/><Node name='shade'/>"
        "<ExpressionNode name='e'><Src node='lamp' v0='x + 1'/>"
        "<Dst node='shade' visible='v0' y='_in:Var(0) * 2' do='_out:SetRotZ(_in:Var(1), -1)'/>"
        "</ExpressionNode></Scene>");
    TestScene scene("Hall");
    scene.init();
    KrImNode* shade = scene.getNodeByName("shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->Y(0), 12.0f);
    EXPECT_TRUE(shade->IsVisible(0));

    for (const char* channel : {"lua", "DEBUG"}) {
        EXPECT_EQ(allLinesOf(channel).find("ERROR"), std::string::npos) << channel << ":\n"
                                                                        << allLinesOf(channel);
    }
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    scene.release();
}

}  // namespace
