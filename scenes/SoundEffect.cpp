#include "scenes/SoundEffect.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

namespace {

SoundManager* gameSounds()
{
    Game* game = Game::getInstance();
    return game ? game->getSoundManager() : nullptr;
}

}  // namespace

SoundEffect::SoundEffect() : SoundEffect(gameSounds()) {}

SoundEffect::SoundEffect(SoundManager* sounds) : m_sounds(sounds) {}

SoundEffect::~SoundEffect()
{
    stopChannel();
}

void SoundEffect::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    Effect::LoadFromXML(element, vault);
    if (!element) return;
    const char* resource = element->Attribute("resource");
    if (!resource || !*resource) {
        log_line(ERROR()) << "SoundEffect::loadFromXML - no resource provided";
        return;
    }
    SoundManager::Sound* sound = m_sounds ? m_sounds->loadSound(resource) : nullptr;
    if (!sound) return;
    stopChannel();
    m_sound.reset(sound, [](SoundManager::Sound* s) { s->release(); });
    m_resource = resource;
    m_cycled = false;
    tarnsel::readFlagAttribute(element, "cycled", m_cycled);
}

bool SoundEffect::start()
{
    TimedTask::start();
    if (m_sound && m_sounds) {
        stopChannel();
        m_channel = m_sounds->playSound(m_sound.get(), m_cycled ? -1 : 0);
    }
    return true;
}

bool SoundEffect::step(float)
{
    if (!m_channel) return true;
    bool playing = false;
    return m_channel.isPlaying(&playing) != platform::sound::SoundResult::Ok || !playing;
}

void SoundEffect::stop()
{
    TimedTask::stop();
    stopChannel();
}

void SoundEffect::stopChannel()
{
    if (!m_channel) return;
    m_channel.stop();
    m_channel = {};
}
