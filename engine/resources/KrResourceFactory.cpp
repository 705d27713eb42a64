#include "engine/resources/KrResourceFactory.h"

#include "engine/resources/KrBinaryDataResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrSoundResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/KrStream.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/resources/KrTileResource.h"

namespace {

template <typename Resource>
KrResource* ReadResource(KrStream& stream)
{
    KrResource* resource = new Resource(stream);
    if (stream.Failed()) {
        delete resource;
        return nullptr;
    }
    return resource;
}

} // namespace

KrResourceFactory& KrResourceFactory::Instance()
{
    static KrResourceFactory* const factory = new KrResourceFactory;
    return *factory;
}

KrResource* KrResourceFactory::Create(std::int32_t type, std::uint32_t /*size*/, KrStream& stream)
{
    switch (type) {
    case KrResource::SPRITE:
        return ReadResource<KrSpriteResource>(stream);
    case KrResource::TILE:
        return ReadResource<KrTileResource>(stream);
    case KrResource::FONT:
        return ReadResource<KrFontResource>(stream);
    case KrResource::TEXT_DATA:
        return ReadResource<KrTextDataResource>(stream);
    case KrResource::BINARY_DATA:
        return ReadResource<KrBinaryDataResource>(stream);
    case KrResource::SOUND:
        return ReadResource<KrSoundResource>(stream);
    case KrResource::TEXTURE:
        return ReadResource<KrTextureResource>(stream);
    case KrResource::TEX_SPRITE:
        return ReadResource<KrTexSpriteResource>(stream);
    default:
        return nullptr;
    }
}
