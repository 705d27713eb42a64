#pragma once

#include "platform/sound/SoundSystem.h"

#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <set>
#include <vector>

namespace platform::sound {

// The sound system on SDL_mixer. The mixer is process-wide, so only one
// exists at a time. Channel bookkeeping is shared with the mixer's thread
// (which reports finished channels) and is touched only under SDL's audio
// lock; the master volume is applied by a post-mix pass over the output.
class MixerSoundSystem : public SoundSystem {
public:
    static SoundResult create(std::unique_ptr<SoundSystem>* system);
    ~MixerSoundSystem() override;

    SoundResult init(int maxChannels) override;
    SoundResult update() override;
    SoundResult close() override;

    SoundResult createSound(const std::string& path, Sound** sound) override;
    SoundResult playSound(Sound& sound, int loopCount, float volume,
                          SoundChannel* channel) override;
    SoundResult setMasterVolume(float volume) override;

    SoundResult releaseSound(Sound* sound) override;
    SoundResult stopChannel(const SoundChannel& channel) override;
    SoundResult setChannelVolume(const SoundChannel& channel, float volume) override;
    SoundResult isChannelPlaying(const SoundChannel& channel, bool* playing) override;

private:
    class MixerSound;

    explicit MixerSoundSystem(bool startedAudio);

    static void channelFinished(int channel);
    static void postMix(void* system, Uint8* stream, int length);
    // Under the audio lock: the handle names the play its channel is busy with.
    bool current(const SoundChannel& channel) const;

    static MixerSoundSystem* s_instance;

    const bool m_startedAudio;
    bool m_open = false;
    Uint16 m_format = 0;
    // Counts every play, so no two plays share a generation, even across a
    // close and a new init.
    unsigned m_plays = 0;
    std::vector<unsigned> m_generations;
    std::vector<bool> m_busy;
    std::atomic<float> m_masterVolume{1.0f};
    std::set<MixerSound*> m_sounds;
};

}  // namespace platform::sound
