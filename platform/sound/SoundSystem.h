#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform::sound {

// Every operation of the sound layer reports one of these; only Ok is success.
enum class SoundResult {
    Ok,
    AlreadyCreated,   // the mixer is process-wide: one system at a time
    NoDriver,         // no audio driver could be started
    OutputFailed,     // the audio device could not be opened
    NotInitialized,
    FileNotFound,
    Format,           // the file is not audio that can be decoded
    InvalidHandle,    // the channel's sound has ended or the channel was reused
    NoFreeChannel,
};

// A text for the player and the log.
const char* errorString(SoundResult result);

class SoundSystem;

// A sample decoded whole into memory. Whoever created it owns it until
// release(), which also stops every channel playing it.
class Sound {
public:
    Sound(SoundSystem& system, std::string path) : m_system(system), m_path(std::move(path)) {}
    virtual ~Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    SoundResult release();
    // The path it was created from, as given.
    const std::string& path() const { return m_path; }

private:
    SoundSystem& m_system;
    std::string m_path;
};

// A handle to one play of a sound: the channel index and the generation the
// channel had when the play began. Once that play has ended, or the channel
// plays something else, every call on the handle fails with InvalidHandle, so
// a kept handle can never touch a later sound.
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(SoundSystem& system, int index, unsigned generation)
        : m_system(&system), m_index(index), m_generation(generation)
    {
    }

    // False for the handle of no play at all.
    explicit operator bool() const { return m_system != nullptr; }
    int index() const { return m_index; }
    unsigned generation() const { return m_generation; }

    SoundResult stop();
    // 0 (silent) to 1 (as recorded).
    SoundResult setVolume(float volume);
    SoundResult isPlaying(bool* playing);

private:
    SoundSystem* m_system = nullptr;
    int m_index = -1;
    unsigned m_generation = 0;
};

// The sound output: sounds, the channels that play them and the master volume
// over everything. Deleting the system closes it and frees the sounds nobody
// released.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    virtual SoundResult init(int maxChannels) = 0;
    // Once per frame.
    virtual SoundResult update() = 0;
    virtual SoundResult close() = 0;

    virtual SoundResult createSound(const std::string& path, Sound** sound) = 0;
    // Plays the sound at once on a free channel. loopCount: -1 repeats without
    // end, n plays n + 1 times.
    virtual SoundResult playSound(Sound& sound, int loopCount, float volume,
                                  SoundChannel* channel) = 0;
    // Scales the whole output, 0 to 1; channels go on playing under it.
    virtual SoundResult setMasterVolume(float volume) = 0;

    // Reached through Sound and SoundChannel.
    virtual SoundResult releaseSound(Sound* sound) = 0;
    virtual SoundResult stopChannel(const SoundChannel& channel) = 0;
    virtual SoundResult setChannelVolume(const SoundChannel& channel, float volume) = 0;
    virtual SoundResult isChannelPlaying(const SoundChannel& channel, bool* playing) = 0;
};

// The system on the machine's audio output.
SoundResult createSoundSystem(std::unique_ptr<SoundSystem>* system);

}  // namespace platform::sound
