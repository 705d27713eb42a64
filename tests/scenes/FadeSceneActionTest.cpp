// The scene fades: colour and alpha reach their targets from where the root
// stands, in the given time, stepped once per frame.
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "scenes/AlphaSceneAction.h"
#include "scenes/FadeSceneAction.h"
#include "scenes/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A scene whose root is a bare node; the tree is the scene's to delete.
class RootScene : public Scene {
public:
    RootScene() : Scene("fading") { m_sceneRoot = new KrImNode(); }
    ~RootScene() override { delete m_sceneRoot; }
};

int red(const KrImNode& node)
{
    return node.CTransform(0).Multipliers().red;
}

void setColor(KrImNode& node, int multiplier, int alpha)
{
    KrColorTransform color;
    color.SetRed(multiplier, 0);
    color.SetGreen(multiplier, 0);
    color.SetBlue(multiplier, 0);
    color.SetAlpha(alpha);
    node.SetColor(color, KR_ALL_WINDOWS);
}

// One frame as the scene manager runs it: the scene's update steps its
// tree, then the transition action runs.
bool frame(Scene& scene, RunnableAction& action, float dt)
{
    scene.getRoot()->UpdateAnimation(dt);
    return action.execute(dt);
}

TEST(FadeSceneActionTest, ReachesItsTargetFromTheRootsColour)
{
    const struct {
        int startMultiplier;
        float target;
        int mid;
    } cases[] = {{255, 0.0f, 127}, {255, 100.0f, 177}, {0, 255.0f, 127}, {100, 255.0f, 177}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        RootScene scene;
        setColor(*scene.getRoot(), c.startMultiplier, 255);
        scene.getRoot()->SetVisible(false, KR_ALL_WINDOWS);
        FadeSceneAction fade(&scene, 1.0f, c.target);
        fade.reset();
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(frame(scene, fade, 0.1f));
        EXPECT_TRUE(scene.getRoot()->IsVisible(0));
        EXPECT_NEAR(red(*scene.getRoot()), c.mid, 2);
        for (int i = 0; i < 4; ++i) ASSERT_FALSE(frame(scene, fade, 0.1f));
        EXPECT_TRUE(frame(scene, fade, 0.11f));
        fade.stop();
        const KrColorTransform color = scene.getRoot()->CTransform(0);
        EXPECT_EQ(color.Multipliers().red, int(c.target));
        EXPECT_EQ(color.Multipliers().green, int(c.target));
        EXPECT_EQ(color.Multipliers().blue, int(c.target));
        EXPECT_EQ(color.Alpha(), 255);
    }
}

TEST(FadeSceneActionTest, ZeroDurationIsDoneInItsFirstStep)
{
    RootScene scene;
    FadeSceneAction fade(&scene, 0.0f, 0.0f);
    fade.reset();
    EXPECT_TRUE(fade.execute(0.0f));
    EXPECT_EQ(red(*scene.getRoot()), 0);
}

TEST(AlphaSceneActionTest, MovesOnlyTheAlpha)
{
    RootScene scene;
    setColor(*scene.getRoot(), 200, 0);
    AlphaSceneAction alpha(&scene, 0.5f, 255.0f);
    alpha.reset();
    EXPECT_FALSE(frame(scene, alpha, 0.25f));
    EXPECT_NEAR(scene.getRoot()->CTransform(0).Alpha(), 127, 2);
    EXPECT_TRUE(frame(scene, alpha, 0.25f));
    EXPECT_EQ(scene.getRoot()->CTransform(0).Alpha(), 255);
    EXPECT_EQ(red(*scene.getRoot()), 200);
}

// The scene's own update already steps the root's subtree each frame: the
// fade must neither run at twice its speed nor make the scene's animations
// do so.
TEST(FadeSceneActionTest, AdvancesOncePerFrameAndLeavesTheScenesAnimationsAlone)
{
    RootScene scene;
    auto* move = new KrImNodeLinearAnimation(1.0f, KR_ALL_WINDOWS, false);
    move->setLaneAbsolute(KrImNodeLinearAnimation::POS_X, 0.0f, 100.0f, false);
    std::unique_ptr<KrImNodeLinearAnimation> moveOwner(move);
    scene.getRoot()->SetAnimation(move);
    move->start(scene.getRoot());

    FadeSceneAction fade(&scene, 1.0f, 0.0f);
    fade.reset();
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(frame(scene, fade, 0.1f));
    EXPECT_NEAR(red(*scene.getRoot()), 153, 2);
    EXPECT_NEAR(scene.getRoot()->X(0), 40.0f, 0.01f);
    // The scene's own animation keeps its place on the root.
    EXPECT_EQ(scene.getRoot()->GetAnimation(), move);
    fade.stop();
    EXPECT_EQ(scene.getRoot()->GetAnimation(), move);
    scene.getRoot()->SetAnimation(nullptr);
}

TEST(FadeSceneActionTest, SceneWithoutRootEndsAtOnce)
{
    Scene scene("uninitialised");
    FadeSceneAction fade(&scene, 1.0f, 0.0f);
    fade.reset();
    EXPECT_TRUE(fade.execute(0.1f));
    fade.stop();
}

}  // namespace
