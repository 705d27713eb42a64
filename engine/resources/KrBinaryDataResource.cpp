#include "engine/resources/KrBinaryDataResource.h"

#include "engine/KrStream.h"

KrBinaryDataResource::KrBinaryDataResource(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    const std::uint32_t length = stream.ReadLE32();
    stream.ReadBytes(m_bytes, length);
    SetNameAndId(name, id);
}
