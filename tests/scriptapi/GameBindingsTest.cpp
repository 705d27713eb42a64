// The game's class and globals as scripts see them, and the texture
// scroller as scripts make and use it.
#include "tests/support/LuaManagerTestFixture.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/ProfileManager.h"
#include "app/TextManager.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/StoryStateObject.h"
#include "scenes/UVScroll.h"
#include "scriptapi/ScriptConstructor.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/support/FileText.h"
#include "tests/support/SharedSaveFolder.h"
#include "tests/support/SpriteTestData.h"
#include "tools/texttable/TextTableWriter.h"

#include <luabind/object.hpp>
#include <tinyxml.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

class GameBindingsTest : public LuaManagerTestFixture {
protected:
    Game* gameOf(const std::string& expression)
    {
        run("probed = " + expression);
        return luabind::object_cast<Game*>(luabind::globals(state())["probed"]);
    }

    // A child process with a home folder below this test's working folder.
    // Its save folder is the parent's, the tests' shared one, emptied first.
    static void useOwnHome()
    {
        char buffer[4096];
        if (!getcwd(buffer, sizeof buffer)) std::exit(90);
        const std::string home = std::string(buffer) + "/home";
        setenv("HOME", home.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Runs the game's init in a child process whose start-up script's init
    // runs body, where note(label, value) records a line; the lines noted.
    std::string notedAtGameInit(const std::string& body)
    {
        writeFile("script/init.lua",
                  "function init()\n"
                  "  local out = io.open('noted.txt', 'w')\n"
                  "  local function note(label, value) out:write(label, '=', tostring(value), '\\n') end\n" +
                      body +
                      "  out:close()\n"
                      "  os.exit(0)\n"
                      "end\n");
        EXPECT_TRUE(testsupport::emptySharedSaveFolder());
        EXPECT_EXIT(
            {
                useOwnHome();
                Game::getInstance()->init();
                std::exit(91);
            },
            ::testing::ExitedWithCode(0), "");
        return testsupport::fileText("noted.txt");
    }

    static std::string settingsText()
    {
        return testsupport::fileText(testsupport::sharedSaveFolder() + "settings.ini");
    }
};

TEST_F(GameBindingsTest, TheGlobalGameIsSetBeforeTheStartupScriptAndIsTheSingleton)
{
    start(std::string(plainStartup) + "gameInScript = game\n");

    EXPECT_EQ(gameOf("gameInScript"), Game::getInstance());
    EXPECT_EQ(gameOf("game"), Game::getInstance());
    EXPECT_EQ(gameOf("getGameInstance()"), Game::getInstance());
}

// Before video set-up the game has no screen, engine or fonts.
TEST_F(GameBindingsTest, AccessorsOfAGameWithoutVideoGiveZeroAndNil)
{
    start();
    EXPECT_EQ(evaluate("game:screenWidth()"), "0");
    EXPECT_EQ(evaluate("game:screenHeight()"), "0");
    EXPECT_EQ(evaluate("game:getEngine()"), "nil");
    EXPECT_EQ(evaluate("game:getFontResource('DEFAULT')"), "nil");
    EXPECT_EQ(evaluate("game:getDeltaTime()"), "0");
}

TEST_F(GameBindingsTest, SystemTimeRunsWhileTheFrameTimeWaitsForTheNextFrame)
{
    start();
    run("frameBefore = game:getCurrentTime(); systemBefore = game:getSystemTimeMs()");
    usleep(30000);
    run("frameAfter = game:getCurrentTime(); systemAfter = game:getSystemTimeMs()");
    EXPECT_EQ(evaluate("frameAfter == frameBefore"), "true");
    EXPECT_EQ(evaluate("systemAfter - systemBefore >= 25"), "true");
    EXPECT_EQ(evaluate("systemAfter - systemBefore < 1000"), "true");
}

TEST_F(GameBindingsTest, QuitAndTheQuitRunnerEndTheGame)
{
    start();
    for (const char* call : {"game:quit()", "game:getQuitRunner():run()", "game:getQuitRunner():getRoot()",
                             "getGameInstance():quit()"}) {
        SCOPED_TRACE(call);
        const std::size_t before = linesOf("DEBUG").size();
        run(call);
        const std::vector<std::string> lines = linesOf("DEBUG");
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back(), "alive = false");
    }
}

TEST_F(GameBindingsTest, CursorAndScreenGlobalsAreTheGameMethods)
{
    const std::string previousSettings = getSettingsFile();
    setSettingsFile("settings.ini");
    start();

    run("setCustomCursor(false)");
    EXPECT_EQ(evaluate("game:getCustomCursor()"), "false");
    EXPECT_EQ(evaluate("getCustomCursor()"), "false");
    run("game:setCustomCursor(true)");
    EXPECT_EQ(evaluate("getCustomCursor()"), "true");
    EXPECT_NE(testsupport::fileText("settings.ini").find("CustomCursor"), std::string::npos);

    const std::string fullscreen = Game::getInstance()->getFullscreen() ? "true" : "false";
    EXPECT_EQ(evaluate("getFullscreen()"), fullscreen);
    EXPECT_EQ(evaluate("game:getFullscreen()"), fullscreen);
    EXPECT_EQ(evaluate("type(setFullscreen)"), "function");
    EXPECT_EQ(evaluate("type(game.setFullscreen)"), "function");
    setSettingsFile(previousSettings);
}

struct LocalizedInt {
    const char* text;
    // The number, or empty when the text must raise a Lua error.
    const char* result;
};

class GameBindingsLocalizedIntTest : public GameBindingsTest, public ::testing::WithParamInterface<LocalizedInt> {};

TEST_P(GameBindingsLocalizedIntTest, IsTheDefaultForPlaceholdersTheNumberOrAnError)
{
    texttable::TextTableWriter table;
    table.Add("NUMBER", GetParam().text);
    std::string error;
    ASSERT_TRUE(table.WriteFile("text.dat", error)) << error;
    ASSERT_TRUE(TextManager::getInstance()->load("text.dat"));
    start();

    if (*GetParam().result) {
        EXPECT_EQ(evaluate("getLocalizedInt('NUMBER', 7)"), GetParam().result);
    } else {
        EXPECT_NE(errorOf("return getLocalizedInt('NUMBER', 7)"), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, GameBindingsLocalizedIntTest,
                         ::testing::Values(LocalizedInt{"", "7"}, LocalizedInt{"_unset", "7"},
                                           LocalizedInt{"12", "12"}, LocalizedInt{"-3", "-3"},
                                           LocalizedInt{"+5", "5"}, LocalizedInt{"12a", ""},
                                           LocalizedInt{" 12", ""}, LocalizedInt{"12 ", ""},
                                           LocalizedInt{"2147483648", ""}, LocalizedInt{"1.5", ""}));

// A missing id reads as the id itself, which is no number.
TEST_F(GameBindingsTest, LocalizedIntOfAMissingIdIsAnErrorUnlessTheIdIsAPlaceholder)
{
    start();
    EXPECT_NE(errorOf("return getLocalizedInt('NO.SUCH.NUMBER', 7)"), "");
    EXPECT_EQ(evaluate("getLocalizedInt('_NO.SUCH.NUMBER', 7)"), "7");
}

// The managers and the volumes reach the services that the game makes in its
// init; the script's init runs there, before video set-up, notes what it saw
// and ends the child process.
TEST_F(GameBindingsTest, VolumesAreClampedSavedAndANaNChangesNothing)
{
    EXPECT_EQ(notedAtGameInit("setVolumeMusic(0.25); note('music', getVolumeMusic())\n"
                              "setVolumeMusic(0/0); note('music after NaN', getVolumeMusic())\n"
                              "setVolumeFx(0.75); setVolumeFx(-(0/0)); note('fx after NaN', getVolumeFx())\n"
                              "setVolumeMusic(1.5); note('music above 1', getVolumeMusic())\n"
                              "setVolumeFx(-1); note('fx below 0', getVolumeFx())\n"),
              "music=0.25\nmusic after NaN=0.25\nfx after NaN=0.75\nmusic above 1=1\nfx below 0=0\n");
    const std::string settings = settingsText();
    EXPECT_EQ(settings.find("nan"), std::string::npos) << settings;
    EXPECT_NE(settings.find("VolumeMusic"), std::string::npos) << settings;
}

TEST_F(GameBindingsTest, TheGamesManagersAndTheLevelGlobalsReachTheSameStory)
{
    EXPECT_EQ(notedAtGameInit("local stories = game:getStoryManager()\n"
                              "stories:setDiffLevel(3); note('diffLevel', diffLevel())\n"
                              "stories:setTutorialLevel(0); note('tutLevel', tutLevel())\n"
                              "note('tutLevel is a number', type(tutLevel()))\n"
                              "stories:setTutorialLevel(5); note('tutLevel', tutLevel())\n"
                              "local scenes = getGameInstance():getSceneManager()\n"
                              "note('scene manager', scenes ~= nil)\n"
                              "note('no scene', scenes:getScene('Nowhere'))\n"),
              "diffLevel=3\ntutLevel=0\ntutLevel is a number=number\ntutLevel=1\nscene manager=true\n"
              "no scene=nil\n");
}

// Before the game has a story manager the levels are a new story's.
TEST_F(GameBindingsTest, LevelGlobalsWithoutAStoryManager)
{
    start();
    ASSERT_EQ(Game::getInstance()->getStoryManager(), nullptr);
    EXPECT_EQ(evaluate("diffLevel()"), "0");
    EXPECT_EQ(evaluate("tutLevel()"), "1");
    EXPECT_EQ(evaluate("game:getStoryManager()"), "nil");
}

class CountingState : public StoryStateObject {
public:
    std::string getStateName() const override { return "Counting"; }
    void loadState(TiXmlNode*) override {}
    void saveState(TiXmlNode*) override { ++saves; }
    int saves = 0;
};

TEST_F(GameBindingsTest, ProfilesKeepStateOnlyWhileScriptsLetThem)
{
    EXPECT_TRUE(testsupport::emptySharedSaveFolder());
    EXPECT_EXIT(
        {
            useOwnHome();
            start();
            CountingState object;
            run("setProfilesKeepState(false)");
            ProfileManager::getInstance()->saveObjectState(&object);
            if (object.saves != 0) std::exit(1);
            run("setProfilesKeepState(true)");
            ProfileManager::getInstance()->saveObjectState(&object);
            std::exit(object.saves == 1 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// The target is handed to the spawn helper as one argument, never to a
// shell; one that would pass as an option is refused there.
TEST_F(GameBindingsTest, OpenOnExitIsOpenedAtShutDown)
{
    EXPECT_EXIT(
        {
            start();
            run("game:setOpenOnExit('--help')");
            const std::size_t before = linesOf("ERROR").size();
            delete Game::getInstance()->shutdown();
            const std::vector<std::string> errors = linesOf("ERROR");
            if (errors.size() != before + 1) std::exit(1);
            std::cerr << errors.back();
            std::exit(errors.back().find("--help") != std::string::npos ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "refusing");
}

// The texture scroller, which the game's registrations bring to scripts.

using scenetest::nodeOf;

class CountedSprite : public KrSprite {
public:
    explicit CountedSprite(KrSpriteResource* resource) : KrSprite(resource) {}
    ~CountedSprite() override { ++deleted; }
    static int deleted;
};
int CountedSprite::deleted = 0;

KrSpriteResource* spriteResource = nullptr;
KrSprite* lastSprite = nullptr;

// A sprite that its Lua value owns, as the engine's constructor makes one.
void makeSprite(const luabind::argument& self)
{
    auto sprite = std::make_unique<CountedSprite>(spriteResource);
    lastSprite = sprite.get();
    constructScriptObject(self, std::move(sprite));
}

// The node functions work on a tree of the test's own, with "stage" as the
// game's root node; scripts get "stage" and the class CountedSprite.
class UVScrollBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        CountedSprite::deleted = 0;
        m_resource = spritetest::readSprite<KrSpriteResource>(
            {"Plain", 0, {spritetest::widthCodedAction("IDLE", 1, 1)}});
        spriteResource = m_resource.get();
        m_stage->SetNodeName("stage");
        m_tree.AddNode(nullptr, m_stage);
        setNodeTreeTarget(&m_tree, m_stage);
        start();
        luabind::module(state())[luabind::class_<CountedSprite, KrSprite>("CountedSprite")
                                     .def("__init", &makeSprite)];
        luabind::globals(state())["stage"] = m_stage;
    }

    void TearDown() override
    {
        LuaManagerTestFixture::TearDown();
        setNodeTreeTarget(nullptr, nullptr);
    }

    void collect() { LuaManager::getInstance()->collectGarbage(); }

    int childCount(KrImNode* node) const
    {
        int count = 0;
        while (node->ChildAt(count)) ++count;
        return count;
    }

    std::unique_ptr<KrSpriteResource> m_resource;
    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 99, 99)}};
    KrImNode* m_stage = new KrImNode;
};

TEST_F(UVScrollBindingsTest, ItsNodeGoesUnderTheParentOrElseTheGameRoot)
{
    run("underRoot = UVScroll(nil, 1.5)\n"
        "underParent = UVScroll(underRoot:getRoot(), 2)\n"
        "rootNode = underRoot:getRoot(); innerNode = underParent:getRoot()");
    KrImNode* rootNode = nodeOf(state(), "rootNode");
    ASSERT_NE(rootNode, nullptr);
    EXPECT_EQ(rootNode->Parent(), m_stage);
    ASSERT_NE(nodeOf(state(), "innerNode"), nullptr);
    EXPECT_EQ(nodeOf(state(), "innerNode")->Parent(), rootNode);
}

TEST_F(UVScrollBindingsTest, AScrollerIsItsScriptsAndGoesWithItsNode)
{
    run("do local scroll = UVScroll(stage, 1) end");
    EXPECT_EQ(childCount(m_stage), 1);
    collect();
    EXPECT_EQ(childCount(m_stage), 0);
}

// The sprite is the scroller node's from the call on: collecting the
// script's value leaves it; collecting the scroller deletes it.
TEST_F(UVScrollBindingsTest, SetSpriteHandsTheSpriteToTheScrollersNode)
{
    run("scroll = UVScroll(nil, 1)\n"
        "do local sprite = CountedSprite(); scroll:setSprite(sprite, 4) end");
    collect();
    EXPECT_EQ(CountedSprite::deleted, 0);
    KrImNode* root = m_stage->FirstChild();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FirstChild(), lastSprite);
    // A plain sprite has no texture to shift: it hangs unshifted.
    const std::vector<std::string> errors = linesOf("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no texture frame"), std::string::npos);

    run("scroll = nil");
    collect();
    EXPECT_EQ(CountedSprite::deleted, 1);
    EXPECT_EQ(childCount(m_stage), 0);
}

// The scroller's node goes with the node it hangs under and with the
// scroller: a scroller whose parent the script let go shows nothing from then
// on, and a node the script kept of a scroller that went is an error to use.
TEST_F(UVScrollBindingsTest, AScrollersNodeGoesWithItsParentAndWithTheScroller)
{
    run("parent = KrImNode(); orphaned = UVScroll(parent, 1); parent = nil\n"
        "gone = UVScroll(nil, 1); goneRoot = gone:getRoot(); gone = nil");
    collect();
    EXPECT_EQ(evaluate("orphaned:getRoot()"), "nil");
    run("orphaned:setSprite(CountedSprite(), 0)");
    collect();
    EXPECT_EQ(CountedSprite::deleted, 1) << "the sprite no node took stays the script's";
    const std::string error = errorOf("goneRoot:SetPos(1, 2, -1)");
    EXPECT_NE(error.find("the KrImNode was released"), std::string::npos) << error;
    run("orphaned = nil");
    collect();
    EXPECT_EQ(childCount(m_stage), 0);
}

}  // namespace
