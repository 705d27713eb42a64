#include "engine/resources/KrSoundResource.h"

#include "engine/KrStream.h"

KrSoundResource::KrSoundResource(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    stream.ReadBytes(m_description.data(), m_description.size());
    const std::uint32_t length = stream.ReadLE32();
    stream.ReadBytes(m_samples, length);
    SetNameAndId(name, id);
}
