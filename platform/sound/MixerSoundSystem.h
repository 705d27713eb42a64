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

    static MixerSoundSystem* instance_;

    const bool startedAudio_;
    bool open_ = false;
    Uint16 format_ = 0;
    // Counts every play, so no two plays share a generation, even across a
    // close and a new init.
    unsigned plays_ = 0;
    std::vector<unsigned> generations_;
    std::vector<bool> busy_;
    std::atomic<float> masterVolume_{1.0f};
    std::set<MixerSound*> sounds_;
};

}  // namespace platform::sound
