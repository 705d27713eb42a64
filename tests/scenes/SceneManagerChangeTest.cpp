// Scene changes driven frame by frame: non-modal changes through the blank
// scene, modal scenes pushed and popped, forward changes queued and backward
// ones dropped while a change runs, and what each step does to the scenes.
#include "tests/scenes/SceneManagerTestFixture.h"

#include <gtest/gtest.h>

namespace scenemanagertest {
namespace {

using Strings = std::vector<std::string>;
using Stacks = std::vector<Strings>;

TEST_F(SceneManagerTest, TheFirstSceneComesThroughTheBlankScene)
{
    RecordingScene* a = scene("A");
    manager->changeSceneFromCurrent(a);

    EXPECT_EQ(stacksUntilSettled(), (Stacks{{"EmptyScene"}, {"EmptyScene", "A"}, {"A"}}));
    EXPECT_EQ(stepsOf("A"), (Strings{"init", "active", "coming"}));
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), nullptr);
    EXPECT_FALSE(a->isFrozen());
    EXPECT_EQ(redOf(a), 255);
}

TEST_F(SceneManagerTest, ANonModalChangeDeletesTheOldSceneBeforeTheNewOneFadesIn)
{
    RecordingScene* a = showFirst("A");
    RecordingScene* b = scene("B");
    journal().clear();
    manager->changeSceneFromCurrent(b);

    EXPECT_EQ(stack(), (Strings{"A", "EmptyScene"}));
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), b);
    // A fades to black over its fade-out time.
    manager->update(kFrame);
    EXPECT_GT(redOf(a), 0);
    EXPECT_LT(redOf(a), 255);
    int frames = 1;
    while (stack() != Strings{"EmptyScene", "B"} && frames < 100) {
        manager->update(kFrame);
        ++frames;
    }
    EXPECT_GE(frames, 4);
    // B starts black and fades in.
    EXPECT_EQ(redOf(b), 0);
    EXPECT_EQ(stepsOf("A"), (Strings{"leaving", "inactive", "saved", "release", "saved", "deleted"}));
    EXPECT_EQ(stepsOf("B"), (Strings{"active"}));

    settle();
    EXPECT_EQ(stack(), (Strings{"B"}));
    EXPECT_EQ(stepsOf("B"), (Strings{"active", "coming"}));
    EXPECT_EQ(redOf(b), 255);
    EXPECT_EQ(manager->getScene("A"), nullptr);
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
}

TEST_F(SceneManagerTest, APersistentSceneLeftBehindIsKeptAndReused)
{
    RecordingScene* keep = showFirst("Keep");
    manager->changeSceneFromCurrent(scene("C"));
    settle();

    EXPECT_EQ(stack(), (Strings{"C"}));
    EXPECT_EQ(stepsOf("Keep"), (Strings{"leaving", "inactive", "saved"}));
    EXPECT_EQ(scene("Keep"), keep);
    EXPECT_EQ(stepsOf("Keep"), (Strings{"leaving", "inactive", "saved"}));
}

TEST_F(SceneManagerTest, AModalScenePushedOverTheCurrentOneAndPoppedAgain)
{
    RecordingScene* a = showFirst("A");
    RecordingScene* dialog = scene("Dialog");
    journal().clear();
    manager->changeSceneFromCurrent(dialog);

    EXPECT_EQ(stack(), (Strings{"A", "Dialog"}));
    EXPECT_EQ(alphaOf(dialog), 0);
    settle();
    EXPECT_EQ(stack(), (Strings{"A", "Dialog"}));
    // The scene below is dimmed and frozen but stays active and updated.
    EXPECT_EQ(redOf(a), 100);
    EXPECT_EQ(alphaOf(dialog), 255);
    EXPECT_TRUE(a->isFrozen());
    EXPECT_TRUE(a->isActive());
    const int updates = a->updates;
    manager->update(kFrame);
    EXPECT_EQ(a->updates, updates + 1);
    EXPECT_EQ(stepsOf("A"), (Strings{"leaving"}));
    EXPECT_EQ(stepsOf("Dialog"), (Strings{"active", "coming"}));

    manager->changeSceneFromCurrentToPrevious();
    settle();
    EXPECT_EQ(stack(), (Strings{"A"}));
    EXPECT_EQ(redOf(a), 255);
    EXPECT_EQ(alphaOf(dialog), 0);
    EXPECT_FALSE(a->isFrozen());
    EXPECT_EQ(stepsOf("A"), (Strings{"leaving", "coming"}));
    EXPECT_EQ(stepsOf("Dialog"), (Strings{"active", "coming", "leaving", "inactive", "saved"}));
    EXPECT_EQ(manager->getScene("Dialog"), dialog);
}

TEST_F(SceneManagerTest, AModalSceneOverASceneWithoutFadeOutLeavesItsColour)
{
    RecordingScene* c = showFirst("C");
    manager->changeSceneFromCurrent(scene("Dialog"));
    settle();

    EXPECT_EQ(redOf(c), 255);
    EXPECT_EQ(stack(), (Strings{"C", "Dialog"}));
}

// Two changes asked for while one runs are made in order, each to its own
// target: the blank scene never stays on screen.
TEST_F(SceneManagerTest, ForwardChangesAskedForDuringAChangeRunInOrder)
{
    showFirst("A");
    manager->changeSceneFromCurrent(scene("Popup"));
    scene("B");
    scene("C");
    journal().clear();
    manager->changeSceneFromCurrent(manager->getScene("B"));
    manager->changeSceneFromCurrent(manager->getScene("C"));

    EXPECT_EQ(managerLines("WARNING"),
              (Strings{"SceneManager::changeScene: change already running while trying to change to B",
                       "SceneManager::changeScene: forward change: queueing B",
                       "SceneManager::changeScene: change already running while trying to change to C",
                       "SceneManager::changeScene: forward change: queueing C"}));
    for (int frame = 0; frame < 200 && (manager->isChangeRunning() || stack() != Strings{"C"}); ++frame) {
        manager->update(kFrame);
    }

    EXPECT_EQ(stack(), (Strings{"C"}));
    Strings comings;
    for (const std::string& entry : journal()) {
        if (entry.find(" coming") != std::string::npos) comings.push_back(entry);
    }
    EXPECT_EQ(comings, (Strings{"Popup coming", "B coming", "C coming"}));
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), nullptr);
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
}

TEST_F(SceneManagerTest, ABackwardChangeAskedForDuringAChangeIsDropped)
{
    showFirst("A");
    manager->changeSceneFromCurrent(scene("Dialog"));
    manager->changeSceneFromCurrentToPrevious();
    settle();

    EXPECT_EQ(managerLines("WARNING"),
              (Strings{"SceneManager::changeScene: change already running while trying to change to A",
                       "SceneManager::changeScene: backward change: skipping A"}));
    EXPECT_EQ(stack(), (Strings{"A", "Dialog"}));
    manager->update(kFrame);
    EXPECT_EQ(stack(), (Strings{"A", "Dialog"}));
}

// A modal scene is on the stack once: entered again, while it is shown or
// while the change to it still runs, it is refused, and a later change away
// releases it once (it was released a second time after it was deleted).
TEST_F(SceneManagerTest, AModalSceneAlreadyShownIsNotEnteredAgain)
{
    for (const bool whileRunning : {true, false}) {
        SCOPED_TRACE(whileRunning ? "asked for while the first change runs"
                                  : "asked for once it is shown");
        showFirst("A");
        RecordingScene* dialog = scene("Dialog");
        manager->changeSceneFromCurrent(dialog);
        if (!whileRunning) settle();
        manager->changeSceneFromCurrent(dialog);
        settle();

        EXPECT_EQ(stack(), (Strings{"A", "Dialog"}));
        EXPECT_EQ(managerLines("WARNING").back(),
                  "SceneManager::changeScene: Dialog is shown already, refused");
        journal().clear();
        manager->changeSceneFromCurrent(scene("B"));
        settle();
        EXPECT_EQ(stack(), (Strings{"B"}));
        EXPECT_EQ(stepsOf("Dialog"),
                  (Strings{"leaving", "inactive", "saved", "release", "saved", "deleted"}));
        manager->changeSceneFromCurrent(scene("C"));
        settle();
    }
}

struct ReturnCase {
    const char* name;
    // Shown one after the other; the last change is still running.
    Strings shown;
    const char* error;
};

class SceneManagerReturnTest : public SceneManagerTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(SceneManagerReturnTest, AReturnWithoutAModalSceneOnTopChangesNothing)
{
    for (const std::string& name : GetParam().shown) {
        settle();
        manager->changeSceneFromCurrent(scene(name));
    }
    const Strings before = stack();
    const bool running = manager->isChangeRunning();
    manager->changeSceneFromCurrentToPrevious();

    EXPECT_EQ(manager->isChangeRunning(), running);
    EXPECT_EQ(stack(), before);
    EXPECT_EQ(managerLines("ERROR"), Strings{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(
    Returns, SceneManagerReturnTest,
    testing::Values(
        ReturnCase{"NothingShown", {}, "SceneManager::changeSceneFromCurrentToPrevious: activeScenes.size()= 0"},
        ReturnCase{"BlankSceneAlone", {"A"}, "SceneManager::changeSceneFromCurrentToPrevious: activeScenes.size()= 1"},
        ReturnCase{"BlankSceneOnTop",
                   {"A", "B"},
                   "SceneManager::changeSceneFromCurrentToPrevious: can't return from non modal scene EmptyScene"}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// A change queued to a scene that the running change then deletes is
// dropped instead of starting on the deleted scene.
TEST_F(SceneManagerTest, AChangeQueuedToASceneThatGoesIsDropped)
{
    RecordingScene* a = showFirst("A");
    manager->changeSceneFromCurrent(scene("B"));
    manager->changeSceneFromCurrent(a);
    settle();

    EXPECT_EQ(stack(), (Strings{"B"}));
    EXPECT_EQ(manager->getScene("A"), nullptr);
    EXPECT_EQ(managerLines("WARNING").back(), "SceneManager: queued change to removed scene A dropped");
}

// A scene's shutdown action runs while the change that removes it still
// counts as running: a change it asks for waits for that one to end.
TEST_F(SceneManagerTest, AChangeAskedForWhileASceneIsReleasedWaitsForTheRunningChange)
{
    RecordingScene* a = showFirst("A");
    scene("C");
    a->onRelease = [this] { manager->changeSceneFromCurrent(manager->getScene("C")); };
    manager->changeSceneFromCurrent(scene("B"));
    for (int frame = 0; frame < 200 && (manager->isChangeRunning() || stack() != Strings{"C"}); ++frame) {
        manager->update(kFrame);
    }

    EXPECT_EQ(stack(), (Strings{"C"}));
    EXPECT_EQ(stepsOf("B"), (Strings{"init", "active", "coming", "leaving", "inactive", "saved", "release", "saved",
                                     "deleted"}));
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
}

TEST_F(SceneManagerTest, AChangeWithoutATargetIsRefused)
{
    manager->changeSceneFromCurrent(nullptr);
    manager->changeScene(nullptr, false);

    EXPECT_FALSE(manager->isChangeRunning());
    EXPECT_EQ(managerLines("ERROR"), (Strings{"SceneManager::changeSceneFromCurrent: no target scene",
                                         "SceneManager::changeScene: no target scene"}));
}

TEST_F(SceneManagerTest, ActiveScenesAreUpdatedEveryFrameBottomToTop)
{
    RecordingScene* a = showFirst("A");
    RecordingScene* popup = scene("Popup");
    manager->changeSceneFromCurrent(popup);
    settle();
    const int belowBefore = a->updates;
    const int topBefore = popup->updates;
    for (int frame = 0; frame < 3; ++frame) manager->update(kFrame);

    EXPECT_EQ(a->updates - belowBefore, 3);
    EXPECT_EQ(popup->updates - topBefore, 3);
    EXPECT_EQ(manager->getActiveScene(), popup);
}

}  // namespace
}  // namespace scenemanagertest
