#pragma once

#include "platform/sound/SoundSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Every sound of the game: the interface sounds played by name, sounds that
// others load and play, and the one looping background track, which fades
// out when the track changes. Volumes for effects and music are the player's
// settings. Without a sound system every operation does nothing and the game
// runs silent.
class SoundManager {
public:
    // The longest fade-out of the music when the track changes, in seconds:
    // the new track waits for it.
    static constexpr float MAX_FADE_PERIOD = 60.0f;

    using Sound = platform::sound::Sound;
    using SoundChannel = platform::sound::SoundChannel;
    using SystemFactory =
        std::function<platform::sound::SoundResult(std::unique_ptr<platform::sound::SoundSystem>*)>;

    // The factory makes the sound system at init (tests hand in their own).
    explicit SoundManager(SystemFactory createSystem = platform::sound::createSoundSystem);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Reads the volumes, starts the sound system and loads the interface
    // sounds; false when there is no sound system.
    bool init();
    // Once per update, with the update's step in seconds.
    void update(float step);
    void shutdown();

    // Silences the whole output while everything goes on playing, and back.
    void mute();
    void unmute();

    void playIfaceSound(const std::string& name);
    // Loads "data/sound/" + name (name with its extension); null when it
    // cannot. The caller releases the sound.
    Sound* loadSound(const std::string& name);
    // Plays at the effects volume; loopCount -1 repeats until stopped. No
    // channel when it cannot play.
    SoundChannel playSound(Sound* sound, int loopCount = 0);

    float getVolumeFx() const { return m_volumeFx; }
    float getVolumeMusic() const { return m_volumeMusic; }
    // A volume outside 0 to 1 is taken as the nearer end, and one that is
    // no number (NaN) changes nothing, each with a WARNING.
    void setVolumeFx(float volume);
    void setVolumeMusic(float volume);
    void saveVolumes();

    // Switches the background music to "data/sound/" + name; empty: none.
    void setBgMusic(const std::string& name);

private:
    // Takes volume within 0 to 1; false when it is no number or the stored
    // one.
    static bool changesVolume(const char* setter, float& volume, float stored);
    bool loadInto(const std::string& path, Sound** sound);
    SoundChannel play(Sound* sound, int loopCount, float volume);
    void musicStep(float step);
    void stopMusic();

    SystemFactory m_createSystem;
    std::map<std::string, Sound*> m_ifaceSounds;
    float m_volumeFx = 0.5f;
    float m_volumeMusic = 0.5f;
    float m_fadePeriod = 0.0f;
    std::unique_ptr<platform::sound::SoundSystem> m_system;
    Sound* m_music = nullptr;
    SoundChannel m_musicChannel;
    std::string m_wantedMusic;
    // The track that would not load or play: not tried again until another is wanted.
    std::string m_failedMusic;
    float m_fadeTimer = 0.0f;
    float m_fadeFactor = 1.0f;
};
