// The demo's windows as a player meets them: the name window stands on its
// panel with a prompt, clear of the start menu's planks, and greys out the
// planks it cannot use yet; the message that a name is taken has one plank,
// which Return presses; the question before a player is deleted leaves the
// Delete plank in sight; and the start menu's Quit ends the game.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

#include <string>
#include <vector>

namespace {

using testgame::isColour;
using testgame::nearColour;
using testsupport::GamePicture;
using testsupport::Rgb;

// The windows' panel (art/make_window_art.py) and the planks' texts
// (data/scenes/menu/), as drawn at full colour.
constexpr Rgb kPanelColour{34, 42, 72};
constexpr Rgb kTextColour{255, 244, 214};
constexpr Rgb kDisabledTextColour{150, 140, 130};

struct Place {
    int x;
    int y;
};

std::string topOf(testsupport::GameHarness& harness)
{
    const Scene* scene = harness.game().getSceneManager()->getActiveScene();
    return scene ? scene->getName() : "";
}

bool settlesOn(testsupport::GameHarness& harness, const std::string& name, int frames = 3000)
{
    SceneManager* scenes = harness.game().getSceneManager();
    return harness.stepUntil([&] { return topOf(harness) == name && !scenes->isChangeRunning(); },
                             frames);
}

Scene* scene(testsupport::GameHarness& harness, const std::string& name)
{
    return harness.game().getSceneManager()->getScene(name);
}

// Where a sprite, or the first sprite under a node, is drawn.
KrRect spriteBounds(KrImNode* node)
{
    KrSprite* sprite = node && node->ToSprite() ? node->ToSprite() : findFirstSprite(node);
    return sprite ? sprite->Bounds(0) : KrRect{0, 0, -1, -1};
}

// Where the plank of a scene's button is drawn; empty without the button.
KrRect plankOf(Scene* owner, const std::string& button)
{
    XButton* found = owner ? owner->getButtonByName(button) : nullptr;
    return found ? spriteBounds(found->getIcon()) : KrRect{0, 0, -1, -1};
}

KrRect panelOf(Scene* window)
{
    return spriteBounds(window ? window->getNodeByName("Panel") : nullptr);
}

bool inside(const KrRect& inner, const KrRect& outer)
{
    return inner.IsValid() && outer.IsValid() && inner.xmin >= outer.xmin &&
           inner.xmax <= outer.xmax && inner.ymin >= outer.ymin && inner.ymax <= outer.ymax;
}

Place middleOf(const KrRect& rect)
{
    return Place{(rect.xmin + rect.xmax) / 2, (rect.ymin + rect.ymax) / 2};
}

// The brightest pixel inside a plank's rim: the glyphs of its text.
Rgb brightestIn(const GamePicture& picture, const KrRect& rect)
{
    Rgb brightest;
    for (int y = rect.ymin + 3; y <= rect.ymax - 3; ++y) {
        for (int x = rect.xmin + 3; x <= rect.xmax - 3; ++x) {
            const Rgb c = picture.at(x, y);
            if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) brightest = c;
        }
    }
    return brightest;
}

int pixelsLike(const GamePicture& picture, const KrRect& rect, const Rgb& colour, int tolerance)
{
    int count = 0;
    for (int y = rect.ymin; y <= rect.ymax; ++y) {
        for (int x = rect.xmin; x <= rect.xmax; ++x)
            count += nearColour(picture.at(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

// The visible buttons of a window.
std::vector<XButton*> buttonsOf(Scene* window)
{
    std::vector<XButton*> buttons;
    std::vector<KrImNode*> pending{window->getRoot()};
    while (!pending.empty()) {
        KrImNode* node = pending.back();
        pending.pop_back();
        if (auto* button = dynamic_cast<XButton*>(node)) {
            if (button->IsVisible(0)) buttons.push_back(button);
            continue;
        }
        for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.push_back(child);
    }
    return buttons;
}

class DemoWindowsTest : public ::testing::Test {
protected:
    void click(Place place)
    {
        harness.moveMouse(place.x, place.y);
        harness.step();
        harness.pressMouse(1, place.x, place.y);
        harness.step();
        harness.releaseMouse(1, place.x, place.y);
        harness.step(3);
    }

    void clickButton(const std::string& owner, const std::string& button)
    {
        const KrRect plank = plankOf(scene(harness, owner), button);
        ASSERT_TRUE(plank.IsValid()) << owner << " has no plank " << button;
        click(middleOf(plank));
    }

    // Return goes down and, some frames later, up again, as a player's
    // finger presses it.
    void pressReturn(int framesHeld = 5)
    {
        harness.pressKey(SDLK_RETURN, '\r');
        harness.step(framesHeld);
        harness.releaseKey(SDLK_RETURN);
        harness.step(3);
    }

    testsupport::GameHarness harness{DEMO_DIR};
};

TEST_F(DemoWindowsTest, TheNameWindowStandsOnItsPanelWithAPromptClearOfTheMenusPlanks)
{
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(settlesOn(harness, "InputWindow")) << harness.log();
    GamePicture picture = harness.drawPicture();
    Scene* window = scene(harness, "InputWindow");
    const KrRect panel = panelOf(window);
    ASSERT_TRUE(panel.IsValid()) << "the name window has a panel";
    EXPECT_TRUE(
        isColour(picture.at(panel.xmin + 10, (panel.ymin + panel.ymax) / 2), kPanelColour, 6))
        << "the panel is drawn";

    KrTextBox* prompt = window->getTextBoxByName("Prompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLineText(0), "Enter the player's name");
    EXPECT_TRUE(inside(prompt->CompositeBounds(0), panel));
    EXPECT_GT(pixelsLike(picture, prompt->CompositeBounds(0), kTextColour, 30), 40)
        << "the prompt is drawn";
    for (const char* part : {"btnYes", "btnNo"})
        EXPECT_TRUE(inside(plankOf(window, part), panel)) << part;
    EXPECT_TRUE(inside(window->getNodeByName("ebName")->CompositeBounds(0), panel));

    Scene* menu = scene(harness, "StartMenu");
    for (const char* plank : {"play", "profiles", "quit"}) {
        SCOPED_TRACE(plank);
        const KrRect menuPlank = plankOf(menu, plank);
        ASSERT_TRUE(menuPlank.IsValid());
        EXPECT_FALSE(menuPlank.Intersects(panel));
        const Place middle = middleOf(menuPlank);
        EXPECT_FALSE(isColour(picture.at(middle.x, middle.y), kPanelColour, 6));
    }

    // A first player has nothing to cancel, and no name yet to confirm.
    EXPECT_TRUE(isColour(brightestIn(picture, plankOf(window, "btnYes")), kDisabledTextColour, 12));
    EXPECT_TRUE(isColour(brightestIn(picture, plankOf(window, "btnNo")), kDisabledTextColour, 12));
    harness.typeText("Ada");
    picture = harness.drawPicture();
    EXPECT_TRUE(isColour(brightestIn(picture, plankOf(window, "btnYes")), kTextColour, 12));
    EXPECT_TRUE(isColour(brightestIn(picture, plankOf(window, "btnNo")), kDisabledTextColour, 12));

    pressReturn();
    ASSERT_TRUE(settlesOn(harness, "StartMenu")) << harness.log();
    harness.finish();
}

TEST_F(DemoWindowsTest,
       ATakenNameIsToldWithOnePlankThatReturnPressesAndTheQuestionLeavesDeleteInSight)
{
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(settlesOn(harness, "StartMenu")) << harness.log();
    clickButton("StartMenu", "profiles");
    ASSERT_TRUE(settlesOn(harness, "Profiles")) << harness.log();
    clickButton("Profiles", "btnNew");
    ASSERT_TRUE(settlesOn(harness, "InputWindow")) << harness.log();
    harness.typeText("Ada");

    // The Return that offers the name is let go while the message shows: it
    // does not take the message away unread.
    pressReturn(10);
    ASSERT_TRUE(settlesOn(harness, "InfoWindow")) << harness.log();
    harness.step(10);
    ASSERT_EQ(topOf(harness), "InfoWindow");
    Scene* message = scene(harness, "InfoWindow");
    const GamePicture picture = harness.drawPicture();
    const KrRect panel = panelOf(message);
    ASSERT_TRUE(panel.IsValid());
    KrTextBox* text = message->getTextBoxByName("txtTitle");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLineText(0), "A player of that name already exists.");
    EXPECT_TRUE(inside(text->CompositeBounds(0), panel));
    EXPECT_GT(pixelsLike(picture, text->CompositeBounds(0), kTextColour, 30), 100)
        << "the message is drawn";
    const std::vector<XButton*> buttons = buttonsOf(message);
    ASSERT_EQ(buttons.size(), 1u) << "a statement wants no choice";
    ASSERT_NE(buttons[0]->getCurrentText(), nullptr);
    EXPECT_EQ(buttons[0]->getCurrentText()->GetLineText(0), "OK");
    const KrRect plank = spriteBounds(buttons[0]->getIcon());
    EXPECT_TRUE(inside(plank, panel));
    EXPECT_TRUE(isColour(brightestIn(picture, plank), kTextColour, 12)) << "its plank is drawn";

    pressReturn();
    ASSERT_TRUE(settlesOn(harness, "InputWindow", 20)) << "Return closes the message";
    clickButton("InputWindow", "btnNo");
    ASSERT_TRUE(settlesOn(harness, "Profiles")) << harness.log();

    // The question stands clear of the Delete plank, which stays as it was.
    Scene* profiles = scene(harness, "Profiles");
    const KrRect deletePlank = plankOf(profiles, "btnDelete");
    ASSERT_TRUE(deletePlank.IsValid());
    const Place aside = middleOf(plankOf(profiles, "btnSlot4"));
    harness.moveMouse(aside.x, aside.y);
    harness.step(2);
    const GamePicture before = harness.drawPicture();
    clickButton("Profiles", "btnDelete");
    ASSERT_TRUE(settlesOn(harness, "DialogWindow")) << harness.log();
    harness.moveMouse(aside.x, aside.y);
    harness.step(2);
    const GamePicture asked = harness.drawPicture();
    Scene* question = scene(harness, "DialogWindow");
    const KrRect questionPanel = panelOf(question);
    ASSERT_TRUE(questionPanel.IsValid());
    EXPECT_FALSE(questionPanel.Intersects(deletePlank));
    KrTextBox* questionText = question->getTextBoxByName("txtTitle");
    ASSERT_NE(questionText, nullptr);
    EXPECT_TRUE(inside(questionText->CompositeBounds(0), questionPanel));
    int changed = 0;
    for (int y = deletePlank.ymin; y <= deletePlank.ymax; ++y) {
        for (int x = deletePlank.xmin; x <= deletePlank.xmax; ++x)
            changed += nearColour(asked.at(x, y), before.at(x, y), 4) ? 0 : 1;
    }
    EXPECT_EQ(changed, 0) << "the Delete plank is in sight under the question";
    clickButton("DialogWindow", "btnNo");
    ASSERT_TRUE(settlesOn(harness, "Profiles")) << harness.log();
    harness.finish();
}

TEST_F(DemoWindowsTest, QuitOnTheStartMenuEndsTheGame)
{
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(settlesOn(harness, "StartMenu")) << harness.log();
    const KrRect quit = plankOf(scene(harness, "StartMenu"), "quit");
    ASSERT_TRUE(quit.IsValid()) << "the start menu has a Quit plank";
    EXPECT_TRUE(isColour(brightestIn(harness.drawPicture(), quit), kTextColour, 12))
        << "it is drawn";

    click(middleOf(quit));
    harness.step();
    EXPECT_FALSE(harness.isAlive());
    harness.finish();
    EXPECT_EQ(harness.log().find("[ERROR]"), std::string::npos) << harness.log();
}

}  // namespace
