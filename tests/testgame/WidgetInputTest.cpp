// A widget in a scene of the running game gets the pointer's hover and
// clicks through the game's event pump; a click a widget takes goes no
// further, and freezing the scene takes the hover away.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/MouseEventHandler.h"
#include "engine/nodes/KrBox.h"
#include "engine/resources/KrBoxResource.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/RecordingWidget.h"

#include <string>
#include <vector>

namespace {

// Records the presses and releases the game's own dispatch hands on.
class RecordingMouse : public MouseEventHandler {
public:
    explicit RecordingMouse(std::vector<std::string>* log) : m_log(log) {}
    bool onMouseDown(Uint8 button, float x, float y, const Uint8*) override
    {
        m_log->push_back("game down " + std::to_string(button) + " " + point(x, y));
        return false;
    }
    bool onMouseUp(Uint8 button, float x, float y, const Uint8*) override
    {
        m_log->push_back("game up " + std::to_string(button) + " " + point(x, y));
        return false;
    }

private:
    static std::string point(float x, float y)
    {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }
    std::vector<std::string>* m_log;
};

std::vector<std::string> take(std::vector<std::string>& log)
{
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
}

TEST(WidgetInputTest, AWidgetInASceneGetsHoverAndClicksThroughTheEventPump)
{
    std::vector<std::string> log;
    RecordingMouse gameMouse(&log);
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    ASSERT_NE(scene, nullptr);
    harness.game().addMouseHandler(&gameMouse);

    // A 100 x 50 widget at (300, 200) in the scene.
    auto* widget = new RecordingWidget("Probe", &log);
    widget->SetPos(300.0f, 200.0f, KR_ALL_WINDOWS);
    addNode(widget, scene->getCommonRoot());
    addNode(new KrBox(100, 50, KrRGBA(0, 255, 0, 255), KrBoxResource::FILL), widget);
    harness.step();

    harness.moveMouse(320, 210);
    harness.step();
    EXPECT_EQ(take(log), (std::vector<std::string>{"Probe in 0", "Probe move 0 20,10"}));

    harness.pressMouse(1, 330, 220);
    harness.releaseMouse(1, 330, 220);
    harness.step();
    EXPECT_EQ(take(log),
              (std::vector<std::string>{"Probe click 1 1 30,20", "Probe click 0 1 30,20"}))
        << "the widget took the click: the game's handlers do not see it";

    harness.moveMouse(600, 400);
    harness.pressMouse(3, 600, 400);
    harness.releaseMouse(3, 600, 400);
    harness.step();
    EXPECT_EQ(take(log), (std::vector<std::string>{"Probe out 0", "game down 3 600,400",
                                                   "game up 3 600,400"}));

    harness.moveMouse(310, 240);
    harness.step();
    EXPECT_EQ(take(log), (std::vector<std::string>{"Probe in 0", "Probe move 0 10,40"}));
    scene->freezeChildren(true);
    EXPECT_EQ(take(log), std::vector<std::string>{"Probe out 0"});
    harness.pressMouse(1, 310, 240);
    harness.releaseMouse(1, 310, 240);
    harness.step();
    EXPECT_EQ(take(log), (std::vector<std::string>{"game down 1 310,240", "game up 1 310,240"}))
        << "a frozen scene's widget takes no clicks";

    harness.game().removeMouseHandler(&gameMouse);
    harness.finish();
}

}  // namespace
