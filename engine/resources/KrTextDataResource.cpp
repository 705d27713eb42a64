#include "engine/resources/KrTextDataResource.h"

#include "engine/KrStream.h"

KrTextDataResource::KrTextDataResource(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    stream.ReadString(m_text);
    SetNameAndId(name, id);
}
