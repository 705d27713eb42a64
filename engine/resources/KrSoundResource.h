#pragma once

#include "engine/resources/KrResource.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class KrStream;

// A named sound of a vault: the sample bytes and the 24-byte audio
// description that says their format.
class KrSoundResource : public KrResource {
public:
    // SDL's audio format record (SDL_AudioSpec) as a 32-bit Windows build laid it out
    // in memory (frequency, format, channels, silence, samples, padding,
    // buffer size, two pointers). It is kept as bytes: the record is larger
    // on a 64-bit machine, and the pointers mean nothing once read.
    using AudioDescription = std::array<std::uint8_t, 24>;

    // Name, id, the audio description, LE32 length, then that many sample
    // bytes. A short read leaves the stream failed, and the resource must
    // then be discarded.
    explicit KrSoundResource(KrStream& stream);

    int TypeId() const override { return SOUND; }
    const std::string& TypeName() const override { return SOUND_NAME; }
    KrSoundResource* ToSoundResource() override { return this; }

    const AudioDescription& Description() const { return m_description; }
    const std::vector<std::uint8_t>& Samples() const { return m_samples; }

private:
    AudioDescription m_description{};
    std::vector<std::uint8_t> m_samples;
};
