// The story manager with a real Lua state and the profiles in a save folder
// of the test's own.

#include "scenes/StoryManager.h"

#include "app/Profile.h"
#include "app/ProfileManager.h"
#include "tests/support/FileText.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tests/support/TempDir.h"

#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class StoryManagerTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        start();
        std::filesystem::create_directories("script/story");
        // Only a slot in use keeps its saved state from one run to the next.
        profiles->getActiveProfile()->setName("Ann");
    }

    std::unique_ptr<ProfileManager> loadProfiles() { return std::make_unique<ProfileManager>(m_saveFolder); }

    std::string savedPath() const { return m_saveFolder + "profiles/profile0.xml"; }
    std::string savedText() const { return testsupport::fileText(savedPath()); }

    // The "Stories" state as written to the file, as name:action:nextAction:diffLevel:tutorialLevel.
    std::vector<std::string> savedStories(int* currentStory = nullptr) const
    {
        TiXmlDocument document;
        document.Parse(savedText().c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
        std::vector<std::string> stories;
        const TiXmlElement* root = document.FirstChildElement("SavedState");
        for (const TiXmlElement* state = root ? root->FirstChildElement("State") : nullptr; state;
             state = state->NextSiblingElement("State")) {
            if (state->ValueStr() != "State" || std::string(state->Attribute("name")) != "Stories") continue;
            if (currentStory) state->QueryIntAttribute("currentStory", currentStory);
            for (const TiXmlElement* story = state->FirstChildElement(); story; story = story->NextSiblingElement()) {
                stories.push_back(story->ValueStr() + ":" + story->Attribute("action") + ":" +
                                  story->Attribute("nextAction") + ":" + story->Attribute("diffLevel") + ":" +
                                  story->Attribute("tutorialLevel"));
            }
        }
        return stories;
    }

private:
    testsupport::TempDir m_saveTemp;
    const std::string m_saveFolder = m_saveTemp.path() + "/Orrelind/";

protected:
    std::unique_ptr<ProfileManager> profiles = loadProfiles();
};

TEST_F(StoryManagerTest, InitRunsTheStoryScriptsInOrderThenLoads)
{
    writeFile("script/story/story1.lua", "order = (order or '') .. '1'");
    writeFile("script/story/story3.lua", "order = (order or '') .. '3'");
    StoryManager stories(*profiles);
    stories.init();

    EXPECT_EQ(evaluate("order"), "13");
    EXPECT_EQ(allLinesOf("lua").find("story2.lua"), std::string::npos)
        << "a game may do without a story script";
    EXPECT_NE(allLinesOf("DEBUG").find("No script script/story/story2.lua to run"),
              std::string::npos);
    EXPECT_EQ(stories.getCurrentStoryName(), "NONE");
    EXPECT_EQ(savedStories(), std::vector<std::string>{"NONE:::0:1"});
}

TEST_F(StoryManagerTest, ProgressIsSavedAndRestoredWithNoneCurrentAfterLoading)
{
    {
        StoryManager stories(*profiles);
        stories.load();
        stories.setCurrentStoryByName("Chapter_1");
        stories.setCurrentStoryNextAction("toCellar");
        stories.setDiffLevel(2);
        stories.setTutorialLevel(0);
        stories.setCurrentStoryAction("toHall");
        stories.setCurrentStoryByName("bonus.2");
        stories.setCurrentStoryAction("toGarden");
        stories.setCurrentStoryByName("Chapter_1");
        stories.switchToNextAction();
    }
    int current = -1;
    EXPECT_EQ(savedStories(&current), (std::vector<std::string>{"NONE:::0:1", "Chapter_1:toCellar:toCellar:2:0",
                                                                "bonus.2:toGarden::0:1"}));
    EXPECT_EQ(current, 1);

    profiles = loadProfiles();
    StoryManager restored(*profiles);
    restored.load();
    EXPECT_EQ(restored.getCurrentStoryName(), "NONE");
    restored.setCurrentStoryByName("Chapter_1");
    EXPECT_EQ(restored.getCurrentStoryAction(), "toCellar");
    EXPECT_EQ(restored.getCurrentStoryNextAction(), "toCellar");
    EXPECT_EQ(restored.getDiffLevel(), 2);
    EXPECT_FALSE(restored.getTutorialLevel());
    restored.setCurrentStoryByName("bonus.2");
    EXPECT_EQ(restored.getCurrentStoryAction(), "toGarden");
    EXPECT_TRUE(restored.getTutorialLevel());
}

TEST_F(StoryManagerTest, OnlyActionsAndNewStoriesWriteTheProfile)
{
    StoryManager stories(*profiles);
    stories.load();
    stories.setCurrentStoryByName("main");
    const std::string saved = savedText();

    stories.setCurrentStoryByName("NONE");
    stories.setCurrentStoryByName("main");
    stories.setCurrentStoryNextAction("later");
    stories.setDiffLevel(3);
    stories.setTutorialLevel(0);
    EXPECT_EQ(savedText(), saved);

    stories.save();
    EXPECT_EQ(savedStories(), (std::vector<std::string>{"NONE:::0:1", "main::later:3:0"}));
}

TEST_F(StoryManagerTest, ProfileWithoutStoriesGetsNone)
{
    StoryManager stories(*profiles);
    stories.setCurrentStoryByName("left.over");
    profiles->getActiveProfile()->createState("Stories");
    profiles->getActiveProfile()->saveState();

    stories.load();
    EXPECT_EQ(stories.getCurrentStoryName(), "NONE");
    EXPECT_EQ(savedStories(), std::vector<std::string>{"NONE:::0:1"});

    // Another profile's stories are its own.
    stories.setCurrentStoryByName("first.player");
    stories.setCurrentStoryAction("toHall");
    profiles->setActiveProfileIndex(1);
    stories.load();
    stories.setCurrentStoryByName("first.player");
    EXPECT_EQ(stories.getCurrentStoryAction(), "");
}

TEST_F(StoryManagerTest, StartCurrentActionCallsTheNamedLuaFunction)
{
    run("calls = ''\n"
        "function toHall() calls = calls .. 'hall;' end\n"
        "function broken() calls = calls .. 'broken;'; error('no key') end\n");
    StoryManager stories(*profiles);
    stories.load();

    stories.startCurrentAction();
    EXPECT_EQ(evaluate("calls"), "") << "no action, no call";
    EXPECT_TRUE(linesOf("lua").empty());

    stories.setCurrentStoryAction("toHall");
    stories.startCurrentAction();
    EXPECT_EQ(evaluate("calls"), "hall;");

    // A missing or failing action is reported and the story goes on.
    stories.setCurrentStoryAction("toNowhere");
    stories.startCurrentAction();
    stories.setCurrentStoryAction("broken");
    stories.startCurrentAction();
    EXPECT_EQ(evaluate("calls"), "hall;broken;");
    EXPECT_NE(allLinesOf("lua").find("LUA ERROR in toNowhere: no such function"), std::string::npos);
    EXPECT_NE(allLinesOf("lua").find("no key"), std::string::npos);
    EXPECT_EQ(stories.getCurrentStoryAction(), "broken");
    stories.setCurrentStoryAction("toHall");
    stories.startCurrentAction();
    EXPECT_EQ(evaluate("calls"), "hall;broken;hall;");
}

// The names become element names of the saved state, so a name no XML
// reader takes would spoil the player's file.
TEST_F(StoryManagerTest, NamesThatCannotBeElementNamesAreRefused)
{
    StoryManager stories(*profiles);
    stories.load();
    stories.setCurrentStoryByName("main");
    const std::string saved = savedText();

    const std::string refused[] = {"", "1st", "-dash", ".dot", "two words", "a<b", "a&b", "ns:name",
                                   "caf\xe9", "tab\t", "quote\""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        stories.setCurrentStoryByName(name);
        EXPECT_EQ(stories.getCurrentStoryName(), "main");
    }
    EXPECT_EQ(savedText(), saved);
    EXPECT_EQ(linesOf("ERROR").size(), sizeof refused / sizeof refused[0]);

    for (const char* name : {"_under", "a-1.b_C"}) {
        stories.setCurrentStoryByName(name);
        EXPECT_EQ(stories.getCurrentStoryName(), name);
    }
    EXPECT_EQ(savedStories(), (std::vector<std::string>{"NONE:::0:1", "main:::0:1", "_under:::0:1", "a-1.b_C:::0:1"}));
}

TEST_F(StoryManagerTest, SavedStoriesWithNamesOtherReadersRefuseAreDropped)
{
    {
        StoryManager stories(*profiles);
        stories.load();
        stories.setCurrentStoryByName("main");
    }
    std::string text = savedText();
    const std::string main = "<main ";
    text.replace(text.find(main), main.size(), "<x:main ");
    profiles.reset();
    testsupport::putFileText(savedPath(), text);
    profiles = loadProfiles();

    StoryManager stories(*profiles);
    stories.load();
    stories.save();
    EXPECT_EQ(savedStories(), std::vector<std::string>{"NONE:::0:1"});
    EXPECT_NE(allLinesOf("WARNING").find("<x:main>"), std::string::npos);
}

}  // namespace
