#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <cstddef>
#include <string>
#include <vector>

class ProfileManager;
class TiXmlElement;

// The game's story progress: a list of named stories, each with the Lua
// function to run when the current scene is done (the action), the one after
// it (the next action) and two levels. The list is kept in the active
// profile's saved state under "Stories", one element per story named after
// it, so a story name must be a valid XML element name. Main thread only.
class StoryManager : public tarnsel::Lifeline {
public:
    struct Story {
        std::string name;
        std::string action;
        std::string nextAction;
        int diffLevel = 0;
        // Read as a bool.
        int tutorialLevel = 1;
    };

    // Uses the profiles of the ProfileManager singleton.
    StoryManager();
    explicit StoryManager(ProfileManager& profiles);
    StoryManager(const StoryManager&) = delete;
    StoryManager& operator=(const StoryManager&) = delete;

    // Runs the story scripts "script/story/story1.lua" to "story3.lua", then load.
    void init();
    // Reads the active profile's story list. The current story is then always
    // "NONE", which is added (and saved) when the profile lacks it.
    void load();
    // Writes the list into the active profile's saved state and saves it.
    void save();

    // Makes the first story of that name current; a new name is appended and
    // saved. A name that cannot be an XML element name is refused with an
    // ERROR line and the current story stays.
    void setCurrentStoryByName(const std::string& name);
    // Valid until a story is added.
    Story& getCurrentStory() { return m_stories[static_cast<std::size_t>(m_currentStory)]; }
    std::string getCurrentStoryName() const { return current().name; }

    // Saves.
    void setCurrentStoryAction(const std::string& action);
    std::string getCurrentStoryAction() const { return current().action; }
    // Kept in memory until the next save.
    void setCurrentStoryNextAction(const std::string& nextAction);
    std::string getCurrentStoryNextAction() const { return current().nextAction; }
    // The next action becomes the action, and is saved.
    void switchToNextAction();
    // Calls the Lua function named by the action, when there is one. A
    // function that is missing or fails is logged and the game goes on.
    void startCurrentAction();

    // The levels are kept in memory until the next save.
    void setDiffLevel(int level);
    int getDiffLevel() const { return current().diffLevel; }
    void setTutorialLevel(int level);
    bool getTutorialLevel() const { return current().tutorialLevel != 0; }

private:
    const Story& current() const { return m_stories[static_cast<std::size_t>(m_currentStory)]; }
    ProfileManager& profiles();
    void appendStory(const TiXmlElement& element);

    // Null: the singleton, looked up when first needed.
    ProfileManager* m_profiles = nullptr;
    std::vector<Story> m_stories;
    int m_currentStory = 0;
};
