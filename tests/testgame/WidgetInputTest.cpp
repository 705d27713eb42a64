// A widget in a scene of the running game gets the pointer's hover and
// clicks through the game's event pump; a click a widget takes goes no
// further, and freezing the scene takes the hover away. A new edit box gets
// the keys that a hidden one held.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/MouseEventHandler.h"
#include "engine/nodes/KrBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/KrScheme.h"
#include "engine/widgets/XKrTextWidget.h"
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

// Pixels inside a field's frame that are near white: the glyphs and the
// cursor.
int brightPixels(const testsupport::GamePicture& picture, int left, int top, int width, int height)
{
    int count = 0;
    for (int y = top + 1; y < top + height - 1; ++y) {
        for (int x = left + 1; x < left + width - 1; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            count += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    }
    return count;
}

TEST(WidgetInputTest, APlayerTypesIntoANewEditBoxWhileAHiddenOneHeldTheKeys)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();
    ASSERT_TRUE(harness.callLua("showScene", "Notebook"));
    SceneManager* scenes = harness.game().getSceneManager();
    ASSERT_TRUE(harness.stepUntil(
        [scenes]() {
            Scene* scene = scenes->getActiveScene();
            return scene && scene->getName() == "Notebook" && !scene->isFrozen();
        },
        200))
        << harness.log();
    Scene* scene = scenes->getActiveScene();
    XKrTextWidget* name = scene->getEditBoxByName("Name");
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(KrEventManager::GetInstance()->KeyFocus(), name);
    name->SetVisible(false, KR_ALL_WINDOWS);

    // A 300 x 30 edit box at (200, 400) in the scene's font.
    constexpr int kLeft = 200;
    constexpr int kTop = 400;
    auto* field =
        new XKrTextWidget(12, 300, 30, true, true, true, KrScheme(getFont("DEFAULT_FONT")));
    field->SetPos(static_cast<float>(kLeft), static_cast<float>(kTop), KR_ALL_WINDOWS);
    addNode(field, scene->getCommonRoot());
    harness.moveMouse(700, 500);
    harness.step();
    const int before = brightPixels(harness.drawPicture(), kLeft, kTop, 300, 30);

    harness.typeText("Ada");
    harness.step();
    EXPECT_EQ(field->GetText(), "Ada");
    EXPECT_EQ(name->GetText(), "") << "the hidden box took nothing";
    EXPECT_GT(brightPixels(harness.drawPicture(), kLeft, kTop, 300, 30), before + 50)
        << "the text is drawn";

    harness.finish();
}

}  // namespace
