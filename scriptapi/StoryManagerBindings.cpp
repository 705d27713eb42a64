#include "scriptapi/ScriptApi.h"

#include "app/Game.h"
#include "scenes/StoryManager.h"

#include <luabind/luabind.hpp>

namespace {

// The story record has no class for scripts, which read the story through
// the name, action and level getters: the call gives nothing.
void getCurrentStory(StoryManager&)
{
}

StoryManager* storyManager()
{
    Game* game = Game::getInstance();
    return game ? game->getStoryManager() : nullptr;
}

// Without a story manager the levels read as a new story's.
int diffLevel()
{
    StoryManager* stories = storyManager();
    return stories ? stories->getDiffLevel() : 0;
}

// A number, unlike StoryManager.getTutorialLevel: scripts compare it with 1,
// since 0 would be true in a Lua test.
int tutLevel()
{
    StoryManager* stories = storyManager();
    return !stories || stories->getTutorialLevel() ? 1 : 0;
}

}  // namespace

luabind::scope registerStoryManagerBindings()
{
    return luabind::class_<StoryManager>("StoryManager")
               .def("getCurrentStory", &getCurrentStory)
               .def("setCurrentStoryByName", &StoryManager::setCurrentStoryByName)
               .def("getCurrentStoryName", &StoryManager::getCurrentStoryName)
               .def("setCurrentStoryAction", &StoryManager::setCurrentStoryAction)
               .def("getCurrentStoryAction", &StoryManager::getCurrentStoryAction)
               .def("setCurrentStoryNextAction", &StoryManager::setCurrentStoryNextAction)
               .def("getCurrentStoryNextAction", &StoryManager::getCurrentStoryNextAction)
               .def("switchToNextAction", &StoryManager::switchToNextAction)
               .def("startCurrentAction", &StoryManager::startCurrentAction)
               .def("setDiffLevel", &StoryManager::setDiffLevel)
               .def("getDiffLevel", &StoryManager::getDiffLevel)
               .def("setTutorialLevel", &StoryManager::setTutorialLevel)
               .def("getTutorialLevel", &StoryManager::getTutorialLevel),
           luabind::def("diffLevel", &diffLevel),
           luabind::def("tutLevel", &tutLevel);
}
