#include "platform/sound/MixerSoundSystem.h"

#include "platform/Paths.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::sound {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL's audio lock, held while the mixer's thread must not run: it also keeps
// the finished-channel callback away from the bookkeeping.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace

class MixerSoundSystem::MixerSound : public Sound {
public:
    MixerSound(SoundSystem& system, const std::string& path, Mix_Chunk* chunk)
        : Sound(system, path), chunk(chunk)
    {
    }
    ~MixerSound() override { Mix_FreeChunk(chunk); }

    Mix_Chunk* const chunk;
};

MixerSoundSystem* MixerSoundSystem::s_instance = nullptr;

SoundResult createSoundSystem(std::unique_ptr<SoundSystem>* system)
{
    return MixerSoundSystem::create(system);
}

SoundResult MixerSoundSystem::create(std::unique_ptr<SoundSystem>* system)
{
    system->reset();
    if (s_instance) return SoundResult::AlreadyCreated;
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return SoundResult::NoDriver;
        started = true;
    }
    system->reset(new MixerSoundSystem(started));
    return SoundResult::Ok;
}

MixerSoundSystem::MixerSoundSystem(bool startedAudio) : m_startedAudio(startedAudio)
{
    s_instance = this;
}

MixerSoundSystem::~MixerSoundSystem()
{
    close();
    for (MixerSound* sound : m_sounds) delete sound;
    if (m_startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_instance = nullptr;
}

SoundResult MixerSoundSystem::init(int maxChannels)
{
    if (m_open) return SoundResult::Ok;
    // The decoders stay loaded until the process ends: SDL_mixer 1.2's
    // Mix_Quit leaves a freed pointer behind that the next Mix_OpenAudio
    // reads. When they cannot be loaded, their files are refused at load time.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0)
        return SoundResult::OutputFailed;
    int frequency = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &m_format, &channels);
    const int count = Mix_AllocateChannels(std::max(maxChannels, 1));
    {
        AudioLock lock;
        m_generations.assign(count, 0);
        m_busy.assign(count, false);
    }
    Mix_ChannelFinished(&MixerSoundSystem::channelFinished);
    Mix_SetPostMix(&MixerSoundSystem::postMix, this);
    m_open = true;
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::update()
{
    return m_open ? SoundResult::Ok : SoundResult::NotInitialized;
}

SoundResult MixerSoundSystem::close()
{
    if (!m_open) return SoundResult::NotInitialized;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    m_busy.clear();
    m_generations.clear();
    m_open = false;
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::createSound(const std::string& path, Sound** sound)
{
    *sound = nullptr;
    if (!m_open) return SoundResult::NotInitialized;
    SDL_RWops* file = SDL_RWFromFile(resolveDataPath(path).c_str(), "rb");
    if (!file) return SoundResult::FileNotFound;
    // Decodes WAV, OGG and FLAC by content, whatever the file is called.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) return SoundResult::Format;
    auto* created = new MixerSound(*this, path, chunk);
    m_sounds.insert(created);
    *sound = created;
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::playSound(Sound& sound, int loopCount, float volume,
                                        SoundChannel* channel)
{
    *channel = SoundChannel();
    if (!m_open) return SoundResult::NotInitialized;
    auto* mixerSound = dynamic_cast<MixerSound*>(&sound);
    if (!mixerSound || m_sounds.count(mixerSound) == 0) return SoundResult::InvalidHandle;
    AudioLock lock;
    const int index = Mix_PlayChannel(-1, mixerSound->chunk, loopCount < 0 ? -1 : loopCount);
    if (index < 0 || index >= static_cast<int>(m_busy.size())) return SoundResult::NoFreeChannel;
    // Still under the lock: not one sample is mixed at the channel's old volume.
    Mix_Volume(index, mixerVolume(volume));
    m_generations[index] = ++m_plays;
    m_busy[index] = true;
    *channel = SoundChannel(*this, index, m_generations[index]);
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::setMasterVolume(float volume)
{
    m_masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::releaseSound(Sound* sound)
{
    auto* mixerSound = dynamic_cast<MixerSound*>(sound);
    if (!mixerSound || m_sounds.erase(mixerSound) == 0) return SoundResult::InvalidHandle;
    if (m_open) {
        // Halting, unlike freeing the chunk, reports the channels finished,
        // so their handles stop working.
        AudioLock lock;
        for (int index = 0; index < static_cast<int>(m_busy.size()); ++index) {
            if (m_busy[index] && Mix_GetChunk(index) == mixerSound->chunk) Mix_HaltChannel(index);
        }
    }
    delete mixerSound;
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::stopChannel(const SoundChannel& channel)
{
    AudioLock lock;
    if (!current(channel)) return SoundResult::InvalidHandle;
    Mix_HaltChannel(channel.index());
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::setChannelVolume(const SoundChannel& channel, float volume)
{
    AudioLock lock;
    if (!current(channel)) return SoundResult::InvalidHandle;
    Mix_Volume(channel.index(), mixerVolume(volume));
    return SoundResult::Ok;
}

SoundResult MixerSoundSystem::isChannelPlaying(const SoundChannel& channel, bool* playing)
{
    AudioLock lock;
    *playing = current(channel);
    return *playing ? SoundResult::Ok : SoundResult::InvalidHandle;
}

bool MixerSoundSystem::current(const SoundChannel& channel) const
{
    const int index = channel.index();
    return m_open && index >= 0 && index < static_cast<int>(m_busy.size()) && m_busy[index] &&
           m_generations[index] == channel.generation();
}

void MixerSoundSystem::channelFinished(int channel)
{
    // Runs on the mixer's thread, or inside a halt; either way under the audio lock.
    if (s_instance && channel >= 0 && channel < static_cast<int>(s_instance->m_busy.size()))
        s_instance->m_busy[channel] = false;
}

void MixerSoundSystem::postMix(void* system, Uint8* stream, int length)
{
    auto* self = static_cast<MixerSoundSystem*>(system);
    const float volume = self->m_masterVolume.load(std::memory_order_relaxed);
    if (volume >= 1.0f) return;
    if (self->m_format == AUDIO_S16SYS) {
        auto* samples = reinterpret_cast<Sint16*>(stream);
        for (int i = 0; i < length / 2; ++i)
            samples[i] = static_cast<Sint16>(samples[i] * volume);
        return;
    }
    // Only full volume and silence are asked of other sample formats.
    std::memset(stream, self->m_format == AUDIO_U8 ? 0x80 : 0, length);
}

}  // namespace platform::sound
