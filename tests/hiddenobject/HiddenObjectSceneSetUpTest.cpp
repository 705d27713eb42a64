// A hidden-object scene outside the game: what it reads from the
// configuration, what it has when its files do not load, where it
// centres effects on sprites without texture frames and where it puts the
// name of the thing under the pointer.
#include "hiddenobject/HiddenObjectScene.h"

#include "app/ResourceManager.h"
#include "engine/nodes/KrSprite.h"
#include "tests/hiddenobject/HiddenObjectTestFixture.h"
#include "tests/support/RecordedLog.h"

#include <filesystem>

namespace hiddenobjecttest {
namespace {

class HiddenObjectSceneSetUpTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/init_Room.xml", "<Scene><Node name='Background'/></Scene>");
    }
};

// The rapid-click settings come within bounds, each value out of them with a
// WARNING: a limit below one would look at clicks that are not there, and
// absurd times would add years to the play time or never forgive a click.
TEST_F(HiddenObjectSceneSetUpTest, TheRapidClickSettingsAreBounded)
{
    const struct {
        const char* lines;
        int limit;
        float timeLimit;
        float penalty;
        bool warned;
    } cases[] = {
        {"", 5, 30.0f, 30.0f, false},
        {"falseClicksAmountLimit=0\n", 1, 30.0f, 30.0f, true},
        {"falseClicksAmountLimit=-3\n", 1, 30.0f, 30.0f, true},
        {"falseClicksAmountLimit=2\nfalseClickTimeLimit=4.5\nfalseClickTimePenalty=10\n", 2, 4.5f, 10.0f, false},
        {"falseClicksAmountLimit=2000000000\n", 1000, 30.0f, 30.0f, true},
        {"falseClickTimeLimit=1e20\n", 5, 3600.0f, 30.0f, true},
        {"falseClickTimePenalty=1e20\n", 5, 30.0f, 3600.0f, true},
        {"falseClickTimePenalty=-5\n", 5, 30.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        writeFile("data/config.ini", std::string("[Config]\n") + c.lines);
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        HiddenObjectScene scene("Room");
        EXPECT_EQ(scene.getFalseClicksAmountLimit(), c.limit) << c.lines;
        EXPECT_FLOAT_EQ(scene.getFalseClickTimeLimit(), c.timeLimit) << c.lines;
        EXPECT_FLOAT_EQ(scene.getFalseClickTimePenalty(), c.penalty) << c.lines;
        EXPECT_EQ(!log.linesOf("WARNING").empty(), c.warned) << c.lines;
        // No false clicks yet: nothing to compare, whatever the limit.
        scene.checkRapidClicks(10.0f, 10.0f);
        EXPECT_FALSE(scene.isPenaltyRunning());
    }
}

TEST_F(HiddenObjectSceneSetUpTest, FilesThatDoNotLoadLeaveAnEmptyInventoryAndTaskBar)
{
    const struct {
        const char* states;
        const char* sprites;
        const char* reported;
    } cases[] = {
        {"", "<HOSceneSprites/>", "states.xml"},
        {"<HiddenObjectScene><HiddenObject", "<HOSceneSprites/>", "states.xml"},
        {"<HiddenObjectScene><HiddenObject name='a'/></HiddenObjectScene>", "<HOSceneSprites>", "sprites.xml"},
    };
    for (const auto& c : cases) {
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        std::filesystem::remove("data/scenes/states.xml");
        if (*c.states) writeFile("data/scenes/states.xml", c.states);
        writeFile("data/scenes/sprites.xml", c.sprites);
        HiddenObjectScene scene("Room");
        scene.init();
        EXPECT_NE(scene.getInventory(), nullptr) << c.states;
        EXPECT_NE(scene.getTaskBar(), nullptr) << c.states;
        EXPECT_TRUE(scene.getObjects().empty());
        EXPECT_FALSE(log.matching(c.reported, {"ERROR"}).empty()) << c.states;
        // What later code does with them must not fail.
        EXPECT_FALSE(scene.getInventory()->holds(nullptr));
        scene.runInitExpressions();
        scene.update(0.1f);
        scene.showHint();
        scene.release();
    }
}

// Data that parses but leaves the player no way on, or ends the scene
// before it is played, is reported with what is missing; a task whose
// objects could not be read is never done.
TEST_F(HiddenObjectSceneSetUpTest, DataThatLeavesNoWayOnSaysWhatIsMissing)
{
    const std::string cup = "<HiddenObject name='cup'><States><State name='lying'/><State "
                            "name='found'/></States></HiddenObject>";
    const struct {
        const char* what;
        std::string tasks;
        const char* sprites;
        std::vector<std::string> errors;
    } cases[] = {
        {"whole",
         "<Task id='t' textId='T' type='SimpleSprite'><Object name='cup' state='found'/></Task>",
         "<HOSceneSprites/>",
         {}},
        {"objects without names",
         "<Task id='t' textId='T' type='SimpleSprite'><Object state='found'/><Object name='' "
         "state='found'/></Task>",
         "<HOSceneSprites/>",
         {"Task::loadFromXML - task <t> has an Object without name or state",
          "Task::loadFromXML - task <t> has an Object without name or state",
          "Task::loadFromXML - task <t>: none of its Objects could be read, it never counts as "
          "done"}},
        {"an object the data lacks",
         "<Task id='t' textId='T' type='SimpleSprite'><Object name='cup' state='found'/>"
         "<Object name='saucer' state='found'/></Task>",
         "<HOSceneSprites/>",
         {"Task <t> names HiddenObject <saucer>, which the scene lacks: the task can never be "
          "done"}},
        {"a state the object lacks",
         "<Task id='t' textId='T' type='SimpleSprite'><Object name='cup' state='broken'/></Task>",
         "<HOSceneSprites/>",
         {"Task <t> names state <broken> of HiddenObject <cup>, which it lacks: the task can never "
          "be done"}},
        {"a misspelt sprites root",
         "<Task id='t' textId='T' type='SimpleSprite'><Object name='cup' state='found'/></Task>",
         "<HOSceneSprite/>",
         {"HiddenObjectScene::init - data/scenes/sprites.xml has no root HOSceneSprites: no object "
          "has a sprite"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("data/scenes/states.xml", "<HiddenObjectScene><TaskBar>" + c.tasks +
                                                "</TaskBar>" + cup + "</HiddenObjectScene>");
        writeFile("data/scenes/sprites.xml", c.sprites);
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        HiddenObjectScene scene("Room");
        scene.init();
        scene.runInitExpressions();
        scene.update(0.1f);
        scene.getTaskBar()->checkCurrentTask();
        EXPECT_FALSE(scene.getTaskBar()->isFinished()) << "nothing was found yet";
        std::vector<std::string> errors;
        for (const std::string& line : log.linesOf("ERROR"))
            if (line.find("Task") != std::string::npos ||
                line.find("sprites.xml") != std::string::npos)
                errors.push_back(line);
        EXPECT_EQ(errors, c.errors);
        scene.release();
    }
}

TEST_F(HiddenObjectSceneSetUpTest, EffectsCentreOnTheBoundsOfARunLengthSprite)
{
    host->load(states("<HiddenObject name='box'><States><State name='a'/></States></HiddenObject>"),
               "<HOSceneSprites><Object name='box'><State name='a' sprite='BOX' x='40' y='60'/></Object>"
               "</HOSceneSprites>");
    KrSprite* sprite = host->object("box").getStateByIndex(0)->getSprite();
    ASSERT_NE(sprite, nullptr);
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(HiddenObjectScene::getSpriteCentre(sprite, x, y));
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_FLOAT_EQ(y, 70.0f);
    EXPECT_FALSE(HiddenObjectScene::getSpriteCentre(nullptr, x, y));

    // A saved state may scale a sprite past what an int spans.
    sprite->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    sprite->SetScale(2147483647.0f, 2147483647.0f, KR_ALL_WINDOWS);
    ASSERT_TRUE(HiddenObjectScene::getSpriteCentre(sprite, x, y));
    EXPECT_FLOAT_EQ(x, 1073741824.0f);
    EXPECT_FLOAT_EQ(y, 1073741824.0f);
}

// The scene places the name's hint by the thing under the pointer, wherever
// the scene's file put it.
TEST_F(HiddenObjectSceneSetUpTest, AnObjectHintPlacedBeyondIntIsPlacedByItsObject)
{
    vaultwriter::VaultWriter writer;
    writer.AddSprite({"BOX",
                      1,
                      {{"NONE",
                        0,
                        {vaultwriter::RleFrame::FromPicture(
                            vaultwriter::Picture(20, 20, vaultwriter::Pixel(255, 0, 0)))}}}});
    std::filesystem::create_directories("data/eng");
    writeFile("data/eng/hint.dat", writer.Bytes());
    ResourceManager* resources = ResourceManager::getInstance();
    resources->setup();
    ASSERT_NE(resources->loadVault("hint.dat"), nullptr);
    writeFile("data/scenes/init_Room.xml",
              "<Scene vault='hint.dat'><Node name='Background'/>"
              "<Tooltip name='ObjectsHint' type='hint' textId='NONE' x='6741106767238325192' "
              "y='-3e9'><Sprite name='tooltipImage' resource='BOX'/></Tooltip></Scene>");
    writeFile("data/scenes/states.xml",
              "<HiddenObjectScene vaultId='hint.dat'><HiddenObject name='box'><States>"
              "<State name='a'/></States></HiddenObject></HiddenObjectScene>");
    writeFile("data/scenes/sprites.xml",
              "<HOSceneSprites><Object name='box'><State name='a' sprite='BOX' x='300' y='200'/>"
              "</Object></HOSceneSprites>");
    {
        HiddenObjectScene scene("Room");
        scene.init();
        ASSERT_EQ(scene.getObjects().size(), 1u);
        KrImNode* hint = scene.getNodeByName("ObjectsHint");
        ASSERT_NE(hint, nullptr);
        const TooltipDescription description{"NONE"};
        scene.showObjectHint(&description, scene.getObjects().front()->getStateByIndex(0));
        // Centred over the box, clear of it by the gap.
        EXPECT_FLOAT_EQ(hint->X(0), 300.0f);
        EXPECT_FLOAT_EQ(hint->Y(0), 174.0f);

        // Over a box that a saved state scaled past what an int spans.
        KrSprite* box = scene.getObjects().front()->getStateByIndex(0)->getSprite();
        ASSERT_NE(box, nullptr);
        box->SetPos(0.0f, 10.0f, KR_ALL_WINDOWS);
        box->SetScale(2147483647.0f, 2147483647.0f, KR_ALL_WINDOWS);
        scene.showObjectHint(&description, scene.getObjects().front()->getStateByIndex(0));
        EXPECT_FLOAT_EQ(hint->X(0), 1073741824.0f - 10.0f);
        EXPECT_FLOAT_EQ(hint->Y(0), 2147483648.0f + 6.0f);
        scene.release();
    }
    resources->unloadAll();
}

}  // namespace
}  // namespace hiddenobjecttest
