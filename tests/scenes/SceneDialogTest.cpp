// The two-person dialog: its dialog files, the order of its lines on the two
// sides, the 0.7 s guard against a quick double click, its portrait
// animations, and its return to the scene that showed it, once.

#include "tests/support/SceneTestFixture.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/AnimationManager.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <SDL.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using scenetest::ClockedScene;
using scenetest::SceneTest;
using scenetest::TestScene;

AnimationManager* s_animations = nullptr;

class TestDialog : public ClockedScene<SceneDialog> {
public:
    explicit TestDialog(const std::string& name) : ClockedScene<SceneDialog>(name) {}

protected:
    AnimationManager* animationManager() const override { return s_animations; }
};

constexpr const char* kSceneList =
    "<Scenes>"
    "<Scene id='SceneDialog' dataFolder='dialog/' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "</Scenes>";

// Ada and Bo have portraits, Cy has none. The portraits sit at x 100 and 600.
constexpr const char* kDialogNodes =
    "<Scene>"
    "<Node name='pers_left_Ada' x='100' y='300'/>"
    "<Node name='pers_right_Bo' x='600' y='300'/>"
    "<Node name='pers_right_Di' x='600' y='300'/>"
    "<Tooltip name='tooltipLeft' textId='NONE'>"
    "<Textbox name='tooltipText' width='200' height='20' font='FIXED' align='left'/></Tooltip>"
    "<Tooltip name='tooltipRight' textId='NONE'>"
    "<Textbox name='tooltipText' width='200' height='20' font='FIXED' align='left'/></Tooltip>"
    "</Scene>";

// The portraits slide in: the left one for one second, the right one for two.
constexpr const char* kFaces =
    "<AnimationGroup name='Faces'>"
    "<Object object='slideLeft'><Key time='0' x='0'/><Key time='1' x='100'/></Object>"
    "<Object object='slideRight'><Key time='0' x='800'/><Key time='2' x='600'/></Object>"
    "</AnimationGroup>";

std::unique_ptr<KrResourceVault> fontVault()
{
    vaultwriter::VaultWriter writer;
    EXPECT_TRUE(writer.AddFont(fonttest::fixedAdvanceFont("FIXED")));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "font.dat"));
    return vault;
}

// A dialog file between Ada (left) and Bo (right), with the attributes
// given and these lines.
std::string dialogFile(const std::string& attributes, const std::string& lines)
{
    return "<Dialog left='Ada' right='Bo' " + attributes + ">" + lines + "</Dialog>";
}

constexpr const char* kFourLines =
    "<Line pers='Ada' text='T.ONE'/><Line pers='Bo' text='T.TWO'/>"
    "<Line pers='Bo' text='T.THREE'/><Line pers='Ada' text='T.FOUR'/>";

class SceneDialogTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        setFontVault(m_fonts.get());
        std::filesystem::create_directories("data/scenes/dialog/dialogs");
        std::filesystem::create_directories("data/animations");
        writeFile("data/scenes/scenes.xml", kSceneList);
        writeFile("data/scenes/dialog/init_SceneDialog.xml", kDialogNodes);
        writeFile("data/scenes/init_" + hallName() + ".xml", "<Scene><Node name='table'/></Scene>");
        writeFile("data/animations/faces.xml", kFaces);
        writeFile("data/scenes/dialog/dialogs/dialog_talk.xml", dialogFile("", kFourLines));
        animations.loadFile("faces.xml");
        s_animations = &animations;
        manager = std::make_unique<SceneManager>();
        dialog = manager->create<TestDialog>("SceneDialog");
        hall = manager->create<TestScene>(hallName());
        dialog->now = hall->now = 10.0f;
    }

    void TearDown() override
    {
        manager.reset();
        s_animations = nullptr;
        setFontVault(nullptr);
        SceneTest::TearDown();
    }

    // The scene the dialogs are shown over. The profile keeps scene states
    // for the whole process, so each test has a hall of its own.
    static std::string hallName()
    {
        return std::string("Hall") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // The hall on screen, with the dialog of that name over it when given.
    void showHall(const std::string& startDialog)
    {
        if (!startDialog.empty()) hall->setStartDialog(startDialog);
        manager->changeSceneFromCurrent(hall);
        settle();
    }

    // Frames of 50 ms until the running change has ended.
    void settle()
    {
        for (int frame = 0; frame < 20 && (frame == 0 || manager->isChangeRunning()); ++frame) manager->update(0.05f);
    }

    // A mouse button going up at that game time, through the game's input
    // dispatch.
    void mouseUpAt(float time)
    {
        dialog->now = time;
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONUP;
        event.button.type = SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        Game::getInstance()->dispatchEvent(event, false);
    }

    // Frames of a tenth of a second of the dialog's animations.
    void play(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            dialog->now += 0.1f;
            dialog->update(0.1f);
        }
    }

    Tooltip* tooltip(const char* name) { return dynamic_cast<Tooltip*>(dialog->getNodeByName(name)); }

    // The text of the line on screen: "left: ID" or "right: ID"; empty
    // when no tooltip shows.
    std::string shownLine()
    {
        for (const char* side : {"left", "right"}) {
            Tooltip* tip = tooltip(side == std::string("left") ? "tooltipLeft" : "tooltipRight");
            if (tip && tip->IsVisible(0)) return std::string(side) + ": " + tip->getTextBox()->GetLineText(0);
        }
        return "";
    }

    bool onScreen(Scene* scene) { return manager->getActiveScene() == scene && !manager->isChangeRunning(); }

    AnimationManager animations;
    std::unique_ptr<SceneManager> manager;
    TestDialog* dialog = nullptr;
    TestScene* hall = nullptr;

private:
    std::unique_ptr<KrResourceVault> m_fonts = fontVault();
};

TEST_F(SceneDialogTest, AStartDialogShowsItsLinesInOrderWithTheSevenTenthsRuleAndReturnsToTheScene)
{
    run("function postStartDialog_" + hallName() + "(scene) back = (back or 0) + 1 end");
    showHall("talk");
    settle();
    ASSERT_TRUE(onScreen(dialog));
    EXPECT_EQ(manager->getActiveScenes(), (std::vector<Scene*>{hall, dialog}));
    EXPECT_FALSE(hall->getCommonRoot()->IsVisible(0));
    EXPECT_EQ(dialog->getDialogName(), "talk");
    EXPECT_TRUE(dialog->getNodeByName("pers_left_Ada")->IsVisible(0));
    EXPECT_TRUE(dialog->getNodeByName("pers_right_Bo")->IsVisible(0));
    EXPECT_FALSE(dialog->getNodeByName("pers_right_Di")->IsVisible(0));
    // Nothing animated: the first line is there at once, at 10 s.
    EXPECT_EQ(shownLine(), "left: T.ONE");

    // (game time of a button going up, the line shown after it)
    struct Step {
        float time;
        const char* line;
    };
    const Step steps[] = {
        {10.3f, "left: T.ONE"},      // within 0.7 s of the first line: ignored
        {10.69f, "left: T.ONE"},     // still within
        {10.71f, "right: T.TWO"},    // past it
        {11.0f, "right: T.THREE"},   // two lines shown: every button counts
        {11.01f, "left: T.FOUR"},
    };
    for (const Step& step : steps) {
        mouseUpAt(step.time);
        EXPECT_EQ(shownLine(), step.line) << "at " << step.time;
    }
    EXPECT_EQ(dialog->getCurrentLine(), 4);
    EXPECT_FALSE(dialog->isClosing());

    // After the last line the next button closes the dialog.
    mouseUpAt(11.02f);
    EXPECT_TRUE(dialog->isClosing());
    settle();
    ASSERT_TRUE(onScreen(hall));
    EXPECT_EQ(manager->getActiveScenes(), std::vector<Scene*>{hall});
    EXPECT_TRUE(hall->getCommonRoot()->IsVisible(0));
    EXPECT_EQ(evaluate("back"), "1");

    // The hall keeps it in the profile as shown.
    hall->setActive(false);
    const TiXmlElement* state = profiles().getActiveProfile()->findState(hallName());
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->FirstChildElement("Scene"), nullptr);
    EXPECT_STREQ(state->FirstChildElement("Scene")->Attribute("startDialogShown"), "1");
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
}

TEST_F(SceneDialogTest, AnimatedPortraitsHoldTheFirstLineUntilTheirAnimationsEndAndGoBackOnReset)
{
    struct Case {
        const char* attributes;
        float firstLineAfter;  // seconds after the dialog came
    };
    const Case cases[] = {
        {"animGroup='Faces' animLeft='slideLeft' animRight='slideRight'", 2.0f},
        {"animGroup='Faces' animLeft='slideLeft'", 1.0f},
        {"animGroup='Faces' animRight='slideRight'", 2.0f},
        // Without the group the animation names mean nothing.
        {"animLeft='slideLeft' animRight='slideRight'", 0.0f},
    };
    showHall("");
    for (const Case& c : cases) {
        writeFile("data/scenes/dialog/dialogs/dialog_faces.xml", dialogFile(c.attributes, kFourLines));
        ASSERT_EQ(manager->createSceneDialog(), dialog);
        dialog->loadDialog("faces");
        manager->changeSceneFromCurrent(dialog);
        settle();
        ASSERT_TRUE(onScreen(dialog)) << c.attributes;
        const float came = dialog->now;

        for (float t = 0.0f; t < c.firstLineAfter - 0.05f; t += 0.1f) {
            EXPECT_EQ(shownLine(), "") << c.attributes << " at " << t;
            play(0.1f);
        }
        play(0.1f);
        EXPECT_EQ(shownLine(), "left: T.ONE") << c.attributes;
        EXPECT_EQ(dialog->getCurrentLine(), 1) << c.attributes;
        EXPECT_GE(dialog->now - came, c.firstLineAfter) << c.attributes;

        dialog->sendEvent("press_skip");
        settle();
        ASSERT_TRUE(onScreen(hall)) << c.attributes;
    }

    // Closed in the middle of their animations, the portraits are put back
    // where they were before the next dialog.
    writeFile("data/scenes/dialog/dialogs/dialog_faces.xml", dialogFile(cases[0].attributes, kFourLines));
    dialog->loadDialog("faces");
    manager->changeSceneFromCurrent(dialog);
    settle();
    play(0.5f);
    EXPECT_NE(dialog->getNodeByName("pers_left_Ada")->X(0), 100.0f);
    EXPECT_NE(dialog->getNodeByName("pers_right_Bo")->X(0), 600.0f);
    dialog->sendEvent("press_skip");
    settle();
    dialog->loadDialog("talk");
    EXPECT_EQ(dialog->getNodeByName("pers_left_Ada")->X(0), 100.0f);
    EXPECT_EQ(dialog->getNodeByName("pers_right_Bo")->X(0), 600.0f);
    EXPECT_EQ(dialog->getNodeByName("pers_left_Ada")->GetAnimation(), nullptr);
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
}

TEST_F(SceneDialogTest, PressSkipClosesTheDialogOnceAndOtherEventsReachNoScript)
{
    run("function heard() heardCount = (heardCount or 0) + 1 end");
    showHall("talk");
    settle();
    ASSERT_TRUE(onScreen(dialog));
    dialog->addSceneEventAction("press_other", "heard");
    dialog->sendEvent("press_other");
    EXPECT_EQ(evaluate("heardCount"), "nil");
    EXPECT_FALSE(dialog->isClosing());

    dialog->sendEvent("press_skip");
    dialog->sendEvent("press_skip");
    settle();
    dialog->sendEvent("press_skip");
    // A button going up after the close is no second close either.
    mouseUpAt(20.0f);
    settle();
    EXPECT_EQ(manager->getActiveScenes(), std::vector<Scene*>{hall});
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
    const std::vector<std::string> warnings = linesOf("WARNING");
    EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(),
                             [](const std::string& line) { return line.find("changeScene") != std::string::npos; }))
        << allLinesOf("WARNING");
}

TEST_F(SceneDialogTest, FaultyDialogFilesAreLoggedAndTheDialogGoesOnWithoutWhatIsMissing)
{
    struct Case {
        const char* name;
        const char* file;       // null: no file
        std::vector<std::string> lines;  // the lines shown, one per button
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"stranger",
         "<Dialog left='Ada' right='Bo'><Line pers='Ada' text='T.ONE'/><Line pers='Eve' text='T.TWO'/>"
         "<Line text='T.THREE'/><Line pers='Bo'/><Line pers='Bo' text='T.FOUR'/></Dialog>",
         {"left: T.ONE", "left: T.TWO", "right: T.FOUR"},
         {"Wrong person name in Dialog Eve",
          "SceneDialog: data/scenes/dialog/dialogs/dialog_stranger.xml line 1: Line without pers or text skipped",
          "SceneDialog: data/scenes/dialog/dialogs/dialog_stranger.xml line 1: Line without pers or text skipped"}},
        // Cy has no portrait, and the animation meant for it is skipped.
        {"noportrait",
         "<Dialog animGroup='Faces' left='Cy' animLeft='slideLeft' right='Bo'>"
         "<Line pers='Cy' text='T.ONE'/><Line pers='Bo' text='T.TWO'/></Dialog>",
         {"left: T.ONE", "right: T.TWO"},
         {"Left sprite with name pers_left_Cy not found in SceneDialog noportrait",
          "SceneDialog noportrait: no portrait for the animation slideLeft"}},
        {"noanimation",
         "<Dialog animGroup='Faces' left='Ada' animLeft='wave' right='Bo'><Line pers='Bo' text='T.TWO'/></Dialog>",
         {"right: T.TWO"},
         {"SceneDialog noanimation: animation Faces wave of pers_left_Ada not found"}},
        {"missing", nullptr, {},
         {"Error reading XML file: 'data/scenes/dialog/dialogs/dialog_missing.xml' row = 1 col = 1"}},
        {"broken", "<Dialog left='Ada'>\n<Line pers='Ada' text='T.ONE'>\n</Dialog>", {},
         {"Error reading XML file: 'data/scenes/dialog/dialogs/dialog_broken.xml' row = 4 col = 2"}},
    };
    showHall("");
    for (const Case& c : cases) {
        if (c.file) writeFile("data/scenes/dialog/dialogs/dialog_" + std::string(c.name) + ".xml", c.file);
        const std::size_t errorsBefore = linesOf("ERROR").size();
        dialog->loadDialog(c.name);
        manager->changeSceneFromCurrent(dialog);
        settle();
        // A dialog without lines closes on its first advance, when it comes.
        if (c.lines.empty()) {
            EXPECT_TRUE(dialog->isClosing()) << c.name;
            EXPECT_TRUE(onScreen(hall)) << c.name;
        } else {
            ASSERT_TRUE(onScreen(dialog)) << c.name;
        }
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            if (i > 0) mouseUpAt(dialog->now + 1.0f);
            EXPECT_EQ(shownLine(), c.lines[i]) << c.name << " line " << i;
        }
        // Without lines left, the next button closes it.
        if (!c.lines.empty()) {
            mouseUpAt(dialog->now + 1.0f);
            settle();
        }
        EXPECT_TRUE(onScreen(hall)) << c.name;
        const std::vector<std::string> errors = linesOf("ERROR");
        EXPECT_EQ(std::vector<std::string>(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end()),
                  c.errors)
            << c.name;
    }
}

TEST_F(SceneDialogTest, ADialogSceneWithoutTooltipsLogsThemAndStillRunsItsLines)
{
    manager.reset();
    writeFile("data/scenes/dialog/init_SceneDialog.xml", "<Scene><Node name='pers_left_Ada'/></Scene>");
    manager = std::make_unique<SceneManager>();
    dialog = manager->create<TestDialog>("SceneDialog");
    hall = manager->create<TestScene>(hallName());
    dialog->now = hall->now = 10.0f;
    const std::vector<std::string> errors = linesOf("ERROR");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Left tooltip not found in SceneDialog SceneDialog"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Right tooltip not found in SceneDialog SceneDialog"),
              errors.end());

    showHall("talk");
    settle();
    ASSERT_TRUE(onScreen(dialog));
    EXPECT_EQ(dialog->getCurrentLine(), 1);
    for (float t = 11.0f; t < 16.0f && dialog->getCurrentLine() < 4; t += 1.0f) mouseUpAt(t);
    EXPECT_EQ(dialog->getCurrentLine(), 4);
    mouseUpAt(20.0f);
    settle();
    EXPECT_TRUE(onScreen(hall));
}

TEST_F(SceneDialogTest, TheFactoryMakesOneModalDialogSceneEvenWhenItsDescriptionIsNot)
{
    manager.reset();
    writeFile("data/scenes/scenes.xml", "<Scenes><Scene id='SceneDialog' dataFolder='dialog/'/></Scenes>");
    manager = std::make_unique<SceneManager>();
    SceneDialog* made = manager->createSceneDialog();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), "SceneDialog");
    EXPECT_TRUE(made->isModal());
    EXPECT_EQ(manager->createSceneDialog(), made);
    EXPECT_EQ(manager->getScene("SceneDialog"), made);
}

}  // namespace
