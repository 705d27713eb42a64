#include "engine/resources/KrResourceVault.h"

#include "engine/resources/KrAction.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/resources/KrResource.h"
#include "engine/resources/KrResourceFactory.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/KrStream.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/resources/ProgressHandler.h"
#include "platform/Paths.h"
#include "engine/tarnsel/ErrorLine.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>

namespace {

std::string RecordKind(std::int32_t type)
{
    switch (type) {
    case KrResource::SPRITE: return KrResource::SPRITE_NAME;
    case KrResource::TILE: return KrResource::TILE_NAME;
    case KrResource::FONT: return KrResource::FONT_NAME;
    case KrResource::TEXT_DATA: return KrResource::TEXT_DATA_NAME;
    case KrResource::BINARY_DATA: return KrResource::BINARY_DATA_NAME;
    case KrResource::SOUND: return KrResource::SOUND_NAME;
    case KrResource::TEXTURE: return KrResource::TEXTURE_NAME;
    case KrResource::TEX_SPRITE: return KrResource::TEX_SPRITE_NAME;
    case KrResource::CANVAS: return KrResource::CANVAS_NAME;
    case KrResource::BOX: return KrResource::BOX_NAME;
    case KrResource::POLYGON: return KrResource::POLYGON_NAME;
    default: return "unknown";
    }
}

// Canvases, boxes and polygons are made at run time; the format has no
// payload for them, so such a record ends the load like an unknown type.
bool BuiltInMemoryOnly(std::int32_t type)
{
    return type == KrResource::CANVAS || type == KrResource::BOX || type == KrResource::POLYGON;
}

// Progress reports are ints; every count passed here was checked against the
// file's size, which Load limits to INT_MAX.
void Report(ProgressHandler* progress, std::uint64_t bytes)
{
    if (progress)
        progress->Progress(static_cast<int>(bytes));
}

} // namespace

KrResourceVault::KrResourceVault() = default;

KrResourceVault::~KrResourceVault()
{
    // Before the pools: the resources' frames and pixels may lie in them.
    for (KrResource* resource : m_resources)
        delete resource;
    m_resources.clear();
}

void KrResourceVault::BuildScaleCaches(float scaleX, float scaleY)
{
    for (KrResource* resource : m_resources)
        resource->BuildScaleCache(scaleX, scaleY);
}

void KrResourceVault::FreeScaleCaches()
{
    for (KrResource* resource : m_resources)
        resource->FreeScaleCache();
}

bool KrResourceVault::Load(const std::uint8_t* data, std::uint64_t size, ProgressHandler* progress,
                           const std::string& vaultName)
{
    const std::size_t kept = m_resources.size();
    auto damaged = [&](const std::string& where, const std::string& reason) {
        tarnsel::printError("KrResourceVault::Load - vault <%s>: %s: %s; the load stops, %zu resources kept",
                            vaultName.c_str(), where.c_str(), reason.c_str(), m_resources.size() - kept);
    };

    if (size > static_cast<std::uint64_t>(INT_MAX)) {
        damaged("file of " + std::to_string(size) + " bytes", "more than a vault can hold");
        return false;
    }
    if (progress)
        progress->Begin(vaultName, static_cast<int>(size));

    KrStream stream(data, size);
    stream.Skip(4);
    if (!stream.Failed())
        Report(progress, 4);
    std::string version;
    if (stream.ReadString(version))
        Report(progress, version.size());
    const std::uint32_t pixels = stream.ReadLE32();
    const std::uint32_t lines = stream.ReadLE32();
    const std::uint32_t segments = stream.ReadLE32();
    if (stream.Failed()) {
        damaged("header", stream.Error());
        return true;
    }
    Report(progress, 12);

    m_pools.push_back(std::make_unique<KrLoadPools>());
    KrLoadPools& pools = *m_pools.back();
    pools.Create(pixels, lines, segments, stream.Remaining());
    const KrLoadPools::Scope current(&pools);

    KrResourceFactory& factory = KrResourceFactory::Instance();
    for (;;) {
        const std::uint64_t offset = stream.Position();
        const std::int32_t type = stream.ReadSLE32();
        const std::uint32_t payloadSize = stream.ReadLE32();
        if (stream.Failed()) {
            damaged("record header at offset " + std::to_string(offset), stream.Error());
            break;
        }
        Report(progress, 8);
        if (type == KrResource::END_RECORD)
            break;

        const std::string where = "record type " + std::to_string(type) + " (" + RecordKind(type) +
                                  ") at offset " + std::to_string(offset) + ", size " +
                                  std::to_string(payloadSize);
        // Each record is read from exactly its own bytes: a reader cannot run
        // into the next record, and one that stops short is seen below.
        KrStream payload = stream.Sub(payloadSize);
        if (stream.Failed()) {
            damaged(where, "the record passes the end of the file");
            break;
        }
        KrResource* resource = factory.Create(type, payloadSize, payload);
        if (!resource) {
            damaged(where, payload.Failed()           ? payload.Error()
                           : BuiltInMemoryOnly(type) ? "a resource built in memory only, never stored in a vault"
                                                     : "unknown record type");
            break;
        }
        if (payload.Remaining() != 0) {
            damaged(where, "the reader left " + std::to_string(payload.Remaining()) + " bytes unread");
            delete resource;
            break;
        }
        Report(progress, payloadSize);
        m_resources.push_back(resource);
    }

    LinkTextures();
    return true;
}

KrResource* KrResourceVault::GetResource(int type, const std::string& name) const
{
    for (KrResource* resource : m_resources) {
        if (resource->TypeId() == type && resource->ResourceName() == name)
            return resource;
    }
    if (type == KrResource::SPRITE)
        return GetResource(KrResource::TEX_SPRITE, name);
    return nullptr;
}

KrSpriteResource* KrResourceVault::GetSpriteResource(const std::string& name) const
{
    KrResource* resource = GetResource(KrResource::SPRITE, name);
    return resource ? resource->ToSpriteResource() : nullptr;
}

KrFontResource* KrResourceVault::GetFontResource(const std::string& name) const
{
    KrResource* resource = GetResource(KrResource::FONT, name);
    return resource ? resource->ToFontResource() : nullptr;
}

KrFontResource* KrResourceVault::GetFirstFontResource() const
{
    for (KrResource* resource : m_resources) {
        if (resource->TypeId() == KrResource::FONT)
            return resource->ToFontResource();
    }
    return nullptr;
}

KrTextureResource* KrResourceVault::GetTextureResource(std::int32_t number) const
{
    for (KrResource* resource : m_resources) {
        KrTextureResource* texture = resource->ToTextureResource();
        if (texture && texture->TextureNumber() == number)
            return texture;
    }
    return nullptr;
}

void KrResourceVault::LinkTextures()
{
    for (KrResource* resource : m_resources) {
        if (!resource->ToTexSpriteResource())
            continue;
        for (KrAction* action : resource->ToSpriteResource()->Actions()) {
            for (KrRle* frame : action->Frames()) {
                if (KrTex* tex = frame->ToTex())
                    tex->SetTexture(GetTextureResource(tex->TextureNumber()));
            }
        }
    }
}

bool LoadFromFile(const std::string& path, KrResourceVault* vault, ProgressHandler* progress,
                  const char* displayName)
{
    if (!vault)
        return false;
    const std::string resolved = platform::resolveDataPath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(resolved, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(resolved, error);
    if (error)
        return false;
    const std::string name = displayName ? displayName : path;
    if (size > static_cast<std::uintmax_t>(INT_MAX)) {
        tarnsel::printError("LoadFromFile - vault <%s>: file of %ju bytes: more than a vault can hold",
                            name.c_str(), size);
        return false;
    }
    std::ifstream file(resolved, std::ios::binary);
    // Not zero-filled first: the read overwrites every byte, and a vault may
    // be tens of megabytes.
    const std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow)
                                                    std::uint8_t[size > 0 ? size : 1]);
    if (!bytes) {
        tarnsel::printError("LoadFromFile - vault <%s>: no memory for %ju bytes", name.c_str(),
                            size);
        return false;
    }
    if (!file ||
        (size > 0 && !file.read(reinterpret_cast<char*>(bytes.get()), std::streamsize(size))))
        return false;
    return vault->Load(bytes.get(), size, progress, name);
}
