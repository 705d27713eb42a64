#include "scenes/StoryManager.h"

#include "app/LuaManager.h"
#include "app/Profile.h"
#include "app/ProfileManager.h"
#include "app/log/Log.h"
#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

namespace {

const char* const STATE_NAME = "Stories";
const char* const FIRST_STORY = "NONE";
const char* const STORY_SCRIPTS[] = {"story1", "story2", "story3"};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The names every XML reader takes as an element name, ASCII only: the saved
// state is 8-bit text, and a colon would read as a namespace prefix.
bool isValidElementName(const std::string& name)
{
    if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// A story that has just begun.
StoryManager::Story newStory(const std::string& name)
{
    StoryManager::Story story;
    story.name = name;
    return story;
}

}  // namespace

StoryManager::StoryManager() : m_stories{newStory(FIRST_STORY)} {}

StoryManager::StoryManager(ProfileManager& profiles) : m_profiles(&profiles), m_stories{newStory(FIRST_STORY)} {}

ProfileManager& StoryManager::profiles()
{
    if (!m_profiles) m_profiles = ProfileManager::getInstance();
    return *m_profiles;
}

void StoryManager::init()
{
    LuaManager* lua = LuaManager::getInstance();
    for (const char* script : STORY_SCRIPTS) {
        lua->doFile(std::string("script/story/") + script + ".lua");
    }
    load();
}

void StoryManager::load()
{
    m_stories.clear();
    m_currentStory = 0;
    if (const TiXmlElement* state = profiles().getActiveProfile()->findState(STATE_NAME)) {
        for (const TiXmlElement* element = state->FirstChildElement(); element;
             element = element->NextSiblingElement()) {
            appendStory(*element);
        }
    }
    setCurrentStoryByName(FIRST_STORY);
}

void StoryManager::appendStory(const TiXmlElement& element)
{
    // The parser takes some names that other readers refuse; such a story
    // would spoil the file for them, so it is dropped here.
    if (!isValidElementName(element.ValueStr())) {
        log_line(WARNING()) << "StoryManager: saved story <" << element.ValueStr()
                            << "> has no valid name, dropped";
        return;
    }
    Story story = newStory(element.ValueStr());
    if (const char* action = element.Attribute("action")) story.action = action;
    if (const char* nextAction = element.Attribute("nextAction")) story.nextAction = nextAction;
    tarnsel::readIntAttribute(&element, "diffLevel", story.diffLevel);
    tarnsel::readIntAttribute(&element, "tutorialLevel", story.tutorialLevel);
    m_stories.push_back(story);
}

void StoryManager::save()
{
    Profile* profile = profiles().getActiveProfile();
    TiXmlElement* state = profile->createState(STATE_NAME);
    state->SetAttribute("currentStory", m_currentStory);
    for (const Story& story : m_stories) {
        auto* element = new TiXmlElement(story.name);
        element->SetAttribute("action", story.action);
        element->SetAttribute("nextAction", story.nextAction);
        element->SetAttribute("diffLevel", story.diffLevel);
        element->SetAttribute("tutorialLevel", story.tutorialLevel);
        state->LinkEndChild(element);
    }
    profile->saveState();
}

void StoryManager::setCurrentStoryByName(const std::string& name)
{
    for (std::size_t i = 0; i < m_stories.size(); ++i) {
        if (m_stories[i].name == name) {
            m_currentStory = static_cast<int>(i);
            return;
        }
    }
    if (!isValidElementName(name)) {
        log_line(ERROR()) << "StoryManager::setCurrentStoryByName: <" << name
                          << "> is not a valid story name (letters, digits, '_', '-', '.'; "
                             "not starting with a digit, '-' or '.'), the current story stays <"
                          << current().name << ">";
        return;
    }
    m_stories.push_back(newStory(name));
    m_currentStory = static_cast<int>(m_stories.size() - 1);
    save();
}

void StoryManager::setCurrentStoryAction(const std::string& action)
{
    getCurrentStory().action = action;
    save();
}

void StoryManager::setCurrentStoryNextAction(const std::string& nextAction)
{
    getCurrentStory().nextAction = nextAction;
}

void StoryManager::switchToNextAction()
{
    setCurrentStoryAction(current().nextAction);
}

void StoryManager::startCurrentAction()
{
    // Copied: the action may change the story list while it runs.
    const std::string action = current().action;
    if (action.empty()) return;
    LuaManager::getInstance()->call(action);
}

void StoryManager::setDiffLevel(int level)
{
    getCurrentStory().diffLevel = level;
}

void StoryManager::setTutorialLevel(int level)
{
    getCurrentStory().tutorialLevel = level;
}
