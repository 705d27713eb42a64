#include "app/SoundManager.h"

#include "app/IniSettings.h"
#include "app/log/Log.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::sound::SoundResult;

namespace {

constexpr int kChannels = 100;
const char* const kIfaceSoundNames[] = {"Button_default_onPress", "Button_default_onMouseIn",
                                        "scheme_fly", "tooltip", "bone"};

}  // namespace

SoundManager::SoundManager(SystemFactory createSystem) : m_createSystem(std::move(createSystem))
{
}

SoundManager::~SoundManager()
{
    shutdown();
}

bool SoundManager::init()
{
    shutdown();
    m_volumeFx = getConfigFloatInRange(getSettingsFile(), "VolumeFX", 0.5f, 0.0f, 1.0f);
    m_volumeMusic = getConfigFloatInRange(getSettingsFile(), "VolumeMusic", 0.5f, 0.0f, 1.0f);
    m_fadePeriod =
        getConfigFloatInRange(CONFIG_FILE, "bgMusicFadePeriod", 0.0f, 0.0f, MAX_FADE_PERIOD);

    SoundResult result = m_createSystem(&m_system);
    if (result != SoundResult::Ok || !m_system) {
        const std::string text =
            std::string("Could not create FMOD system: ") + platform::sound::errorString(result);
        log_line(ERROR()) << text;
        platform::showMessageBox("Error", text, platform::MessageBoxIcon::Error);
        m_system.reset();
        return false;
    }
    log_line(DEBUG()) << "FMOD system created successfully";
    result = m_system->init(kChannels);
    if (result != SoundResult::Ok) {
        log_line(ERROR()) << "Could not init FMOD system: " << platform::sound::errorString(result);
        m_system.reset();
        return false;
    }
    log_line(DEBUG()) << "FMOD system inited successfully";

    for (const char* name : kIfaceSoundNames) {
        Sound* sound = nullptr;
        if (loadInto(std::string("data/sound/iface/") + name + ".ogg", &sound))
            m_ifaceSounds[name] = sound;
    }
    return true;
}

void SoundManager::update(float step)
{
    if (!m_system) return;
    m_system->update();
    musicStep(step);
}

void SoundManager::shutdown()
{
    if (!m_system) return;
    stopMusic();
    m_wantedMusic.clear();
    m_failedMusic.clear();
    m_fadeTimer = 0.0f;
    for (auto& entry : m_ifaceSounds) entry.second->release();
    m_ifaceSounds.clear();

    const SoundResult result = m_system->close();
    if (result != SoundResult::Ok)
        log_line(ERROR()) << "Could not close FMOD system: " << platform::sound::errorString(result);
    else
        log_line(DEBUG()) << "FMOD system closed successfully";
    m_system.reset();
    log_line(DEBUG()) << "FMOD system release successfully";
}

void SoundManager::mute()
{
    if (m_system) m_system->setMasterVolume(0.0f);
}

void SoundManager::unmute()
{
    if (m_system) m_system->setMasterVolume(1.0f);
}

void SoundManager::playIfaceSound(const std::string& name)
{
    if (!m_system) return;
    const auto found = m_ifaceSounds.find(name);
    if (found != m_ifaceSounds.end()) play(found->second, 0, m_volumeFx);
}

SoundManager::Sound* SoundManager::loadSound(const std::string& name)
{
    Sound* sound = nullptr;
    if (m_system) loadInto("data/sound/" + name, &sound);
    return sound;
}

SoundManager::SoundChannel SoundManager::playSound(Sound* sound, int loopCount)
{
    if (!m_system || !sound) return {};
    return play(sound, loopCount, m_volumeFx);
}

bool SoundManager::changesVolume(const char* setter, float& volume, float stored)
{
    // A NaN would pass any clamp, be stored and be saved as the player's
    // volume.
    if (std::isnan(volume)) {
        log_line(WARNING()) << "SoundManager::" << setter << ": " << volume << " is no volume, "
                            << stored << " is kept";
        return false;
    }
    const float bounded = std::clamp(volume, 0.0f, 1.0f);
    if (bounded != volume) {
        log_line(WARNING()) << "SoundManager::" << setter << ": " << volume << " is outside 0..1, "
                            << bounded << " taken";
        volume = bounded;
    }
    return volume != stored;
}

void SoundManager::setVolumeFx(float volume)
{
    if (!changesVolume("setVolumeFx", volume, m_volumeFx)) return;
    m_volumeFx = volume;
    saveVolumes();
}

void SoundManager::setVolumeMusic(float volume)
{
    if (!changesVolume("setVolumeMusic", volume, m_volumeMusic)) return;
    m_volumeMusic = volume;
    saveVolumes();
    if (m_music) m_musicChannel.setVolume(m_fadeFactor * m_volumeMusic);
}

void SoundManager::saveVolumes()
{
    setSettingsFloat("VolumeFX", m_volumeFx);
    setSettingsFloat("VolumeMusic", m_volumeMusic);
}

void SoundManager::setBgMusic(const std::string& name)
{
    if (!m_system || name == m_wantedMusic) return;
    m_wantedMusic = name;
    m_failedMusic.clear();
    if (m_fadePeriod == 0.0f)
        stopMusic();
    else if (m_fadeTimer == 0.0f)
        m_fadeTimer = m_fadePeriod;
    musicStep(0.0f);
}

bool SoundManager::loadInto(const std::string& path, Sound** sound)
{
    const SoundResult result = m_system->createSound(path, sound);
    if (result == SoundResult::Ok) return true;
    log_line(WARNING()) << "Can't load sound " << path << ": " << platform::sound::errorString(result);
    *sound = nullptr;
    return false;
}

SoundManager::SoundChannel SoundManager::play(Sound* sound, int loopCount, float volume)
{
    SoundChannel channel;
    const SoundResult result = m_system->playSound(*sound, loopCount, volume, &channel);
    if (result != SoundResult::Ok) {
        log_line(WARNING()) << "Can't play sound " << sound->path() << ": "
                            << platform::sound::errorString(result);
        return {};
    }
    return channel;
}

void SoundManager::musicStep(float step)
{
    if (!m_system) return;
    if (m_music) {
        if (m_fadeTimer == 0.0f) return;
        m_fadeTimer -= step;
        // A fade that lands exactly on 0 has ended too: left at 0, the timer
        // would read as "no fade" and the silent old track would play on.
        if (m_fadeTimer > 0.0f) {
            m_fadeFactor = m_fadeTimer / m_fadePeriod;
            m_musicChannel.setVolume(m_fadeFactor * m_volumeMusic);
            return;
        }
        m_fadeTimer = 0.0f;
        stopMusic();
    }
    if (m_wantedMusic.empty() || m_wantedMusic == m_failedMusic) return;

    Sound* sound = nullptr;
    if (!loadInto("data/sound/" + m_wantedMusic, &sound)) {
        m_failedMusic = m_wantedMusic;
        return;
    }
    const SoundChannel channel = play(sound, -1, m_fadeFactor * m_volumeMusic);
    if (!channel) {
        sound->release();
        m_failedMusic = m_wantedMusic;
        return;
    }
    m_music = sound;
    m_musicChannel = channel;
    m_fadeTimer = 0.0f;
}

void SoundManager::stopMusic()
{
    if (m_music) {
        m_musicChannel.stop();
        m_music->release();
        m_music = nullptr;
        m_musicChannel = SoundChannel();
    }
    m_fadeFactor = 1.0f;
}
