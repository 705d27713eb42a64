#include "scriptapi/ScriptApi.h"

#include "app/Game.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/TextManager.h"
#include "engine/KrEngine.h"
#include "engine/resources/KrFontResource.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/Runnable.h"
#include "platform/Clock.h"
#include "platform/TextValues.h"
#include "scenes/AnimationNode.h"
#include "scenes/SceneManager.h"
#include "scenes/StoryManager.h"
#include "scenes/UVScroll.h"
#include "scriptapi/NodeAdoption.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <luabind/luabind.hpp>

namespace {

// The globals reach the game's services without the global `game`; before
// the game has them (or after it shut down) they do nothing.
SoundManager* soundManager()
{
    Game* game = Game::getInstance();
    return game ? game->getSoundManager() : nullptr;
}

std::uint32_t getSystemTimeMs(const Game&)
{
    return platform::monotonicMs();
}

Game* getGameInstance()
{
    return Game::getInstance();
}

void setProfilesKeepState(bool keep)
{
    ProfileManager::getInstance()->setKeepState(keep);
}

// Texts that are empty or start with "_" are placeholders of the text table
// and give the default. Any other text must be a whole decimal number: a
// script reading a number from a sentence gets a Lua error, not a guess.
std::int32_t getLocalizedInt(const std::string& id, std::int32_t defaultValue)
{
    const std::string& text = TextManager::getInstance()->getText(id);
    const std::string untilNul = text.substr(0, text.find('\0'));
    if (untilNul.empty() || untilNul[0] == '_') return defaultValue;
    const std::optional<int> value =
        platform::trimmed(untilNul) == untilNul ? platform::parseInt(untilNul) : std::nullopt;
    if (!value)
        throw std::invalid_argument("getLocalizedInt: text <" + id + "> is not a whole number");
    return *value;
}

void setBgMusic(const std::string& name)
{
    if (SoundManager* sound = soundManager()) sound->setBgMusic(name);
}

void setVolumeFx(float volume)
{
    if (SoundManager* sound = soundManager()) sound->setVolumeFx(volume);
}

void setVolumeMusic(float volume)
{
    if (SoundManager* sound = soundManager()) sound->setVolumeMusic(volume);
}

float getVolumeFx()
{
    SoundManager* sound = soundManager();
    return sound ? sound->getVolumeFx() : 0.0f;
}

float getVolumeMusic()
{
    SoundManager* sound = soundManager();
    return sound ? sound->getVolumeMusic() : 0.0f;
}

void setFullscreen(bool on)
{
    if (Game* game = Game::getInstance()) game->setFullscreen(on);
}

bool getFullscreen()
{
    Game* game = Game::getInstance();
    return game && game->getFullscreen();
}

void setCustomCursor(bool on)
{
    if (Game* game = Game::getInstance()) game->setCustomCursor(on);
}

bool getCustomCursor()
{
    Game* game = Game::getInstance();
    return game && game->getCustomCursor();
}

// The sprite passes to the scroller's node once the node has it; a sprite
// under another node is that node's and stays there.
bool setScrollSprite(UVScroll& scroll, const luabind::argument& sprite, float offset)
{
    return adoptNode<KrSprite>(sprite, "UVScroll.setSprite",
                               [&](KrSprite* taken) { return scroll.setSprite(taken, offset); });
}

}  // namespace

luabind::scope registerGameBindings()
{
    using luabind::class_;
    using luabind::def;
    return class_<Runnable>("Runnable")
               .def("run", &Runnable::run),
           // Scripts know the quit runner's run under the name getRoot too.
           class_<Game::QuitRunner, Runnable>("QuitRunner")
               .def("getRoot", &Game::QuitRunner::run),
           class_<AnimationNode>("AnimationNode"),
           // A scroller made by a script is the script's; the sprite it is
           // given becomes its node's.
           class_<UVScroll, AnimationNode>("UVScroll")
               .def(luabind::constructor<KrImNode*, float>())
               .def("setSprite", &setScrollSprite)
               .def("getRoot", &UVScroll::getRoot),
           class_<Game>("Game")
               .def("getSceneManager", &Game::getSceneManager)
               .def("getStoryManager", &Game::getStoryManager)
               .def("getFontResource", &Game::getFontResource)
               .def("screenWidth", &Game::screenWidth)
               .def("screenHeight", &Game::screenHeight)
               .def("getCurrentTime", &Game::getCurrentTime)
               .def("getSystemTimeMs", &getSystemTimeMs)
               .def("getDeltaTime", &Game::getDeltaTime)
               .def("getEngine", &Game::getEngine)
               .def("getQuitRunner", &Game::getQuitRunner)
               .def("quit", &Game::quit)
               .def("setFullscreen", &Game::setFullscreen)
               .def("getFullscreen", &Game::getFullscreen)
               .def("setCustomCursor", &Game::setCustomCursor)
               .def("getCustomCursor", &Game::getCustomCursor)
               .def("setOpenOnExit", &Game::setOpenOnExit),
           def("getGameInstance", &getGameInstance),
           def("setProfilesKeepState", &setProfilesKeepState),
           def("getLocalizedInt", &getLocalizedInt),
           def("setBgMusic", &setBgMusic),
           def("setVolumeFx", &setVolumeFx),
           def("setVolumeMusic", &setVolumeMusic),
           def("getVolumeFx", &getVolumeFx),
           def("getVolumeMusic", &getVolumeMusic),
           def("setFullscreen", &setFullscreen),
           def("getFullscreen", &getFullscreen),
           def("setCustomCursor", &setCustomCursor),
           def("getCustomCursor", &getCustomCursor);
}
