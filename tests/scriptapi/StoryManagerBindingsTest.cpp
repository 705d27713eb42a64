// The story manager as scripts see it.
#include "scenes/StoryManager.h"

#include "app/Profile.h"
#include "app/ProfileManager.h"
#include "tests/support/LuaManagerTestFixture.h"

#include <luabind/object.hpp>
#include <tinyxml.h>

#include <memory>
#include <string>

namespace {

// A story manager on profiles of this test's own save folder, known to
// scripts as the global "stories".
class StoryManagerBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        m_profiles = std::make_unique<ProfileManager>(m_saves.path() + "/");
        m_stories = std::make_unique<StoryManager>(*m_profiles);
        start();
        luabind::globals(state())["stories"] = m_stories.get();
    }

    // The saved attribute of a story; empty when the profile has none.
    std::string saved(const std::string& story, const char* attribute)
    {
        TiXmlElement* state = m_profiles->getActiveProfile()->findState("Stories");
        TiXmlElement* element = state ? state->FirstChildElement(story) : nullptr;
        const char* value = element ? element->Attribute(attribute) : nullptr;
        return value ? value : "";
    }

    testsupport::TempDir m_saves;
    std::unique_ptr<ProfileManager> m_profiles;
    std::unique_ptr<StoryManager> m_stories;
};

TEST_F(StoryManagerBindingsTest, ScriptsSelectAStoryAndMoveItsActionsOn)
{
    run("stories:setCurrentStoryByName('chapter1')\n"
        "stories:setCurrentStoryAction('meetKeeper')\n"
        "stories:setCurrentStoryNextAction('openGate')");
    EXPECT_EQ(m_stories->getCurrentStoryName(), "chapter1");
    EXPECT_EQ(evaluate("stories:getCurrentStoryName()"), "chapter1");
    EXPECT_EQ(evaluate("stories:getCurrentStoryAction()"), "meetKeeper");
    EXPECT_EQ(evaluate("stories:getCurrentStoryNextAction()"), "openGate");
    EXPECT_EQ(saved("chapter1", "action"), "meetKeeper");
    EXPECT_EQ(saved("chapter1", "nextAction"), "");

    run("stories:switchToNextAction()");
    EXPECT_EQ(evaluate("stories:getCurrentStoryAction()"), "openGate");
    EXPECT_EQ(saved("chapter1", "action"), "openGate");
}

TEST_F(StoryManagerBindingsTest, LevelsAreANumberAndABoolean)
{
    run("stories:setDiffLevel(2)\nstories:setTutorialLevel(0)");
    EXPECT_EQ(m_stories->getDiffLevel(), 2);
    EXPECT_EQ(evaluate("stories:getDiffLevel()"), "2");
    EXPECT_EQ(evaluate("stories:getTutorialLevel()"), "false");
    run("stories:setTutorialLevel(3)");
    EXPECT_EQ(evaluate("stories:getTutorialLevel()"), "true");
}

TEST_F(StoryManagerBindingsTest, StartCurrentActionCallsTheScriptFunctionOfTheAction)
{
    run("calls = 0\nfunction openGate() calls = calls + 1 end\n"
        "stories:startCurrentAction()\n"
        "stories:setCurrentStoryAction('openGate')\n"
        "stories:startCurrentAction()");
    EXPECT_EQ(evaluate("calls"), "1");
}

// The record has no class for scripts; they read the story through the getters.
TEST_F(StoryManagerBindingsTest, TheCurrentStoryRecordIsNil)
{
    EXPECT_EQ(evaluate("(stories:getCurrentStory())"), "nil");
    EXPECT_EQ(m_stories->getCurrentStoryName(), "NONE");
}

}  // namespace
