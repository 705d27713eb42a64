#include "platform/sound/SoundSystem.h"

namespace platform::sound {

const char* errorString(SoundResult result)
{
    switch (result) {
    case SoundResult::Ok:
        return "No errors.";
    case SoundResult::AlreadyCreated:
        return "A sound system already exists.";
    case SoundResult::NoDriver:
        return "No audio driver could be started.";
    case SoundResult::OutputFailed:
        return "The audio output could not be opened.";
    case SoundResult::NotInitialized:
        return "The sound system is not initialized.";
    case SoundResult::FileNotFound:
        return "File not found.";
    case SoundResult::Format:
        return "Unsupported file or audio format.";
    case SoundResult::InvalidHandle:
        return "An invalid object handle was used.";
    case SoundResult::NoFreeChannel:
        return "No free channel to play the sound on.";
    }
    return "Unknown error.";
}

SoundResult Sound::release()
{
    return m_system.releaseSound(this);
}

SoundResult SoundChannel::stop()
{
    return m_system ? m_system->stopChannel(*this) : SoundResult::InvalidHandle;
}

SoundResult SoundChannel::setVolume(float volume)
{
    return m_system ? m_system->setChannelVolume(*this, volume) : SoundResult::InvalidHandle;
}

SoundResult SoundChannel::isPlaying(bool* playing)
{
    return m_system ? m_system->isChannelPlaying(*this, playing) : SoundResult::InvalidHandle;
}

}  // namespace platform::sound
