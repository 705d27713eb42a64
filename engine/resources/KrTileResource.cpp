#include "engine/resources/KrTileResource.h"

#include "engine/KrColorTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/KrRect.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"

KrTileResource::KrTileResource(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    if (!stream.Failed())
        m_pixels.Read(stream);
    SetNameAndId(name, id);
}

KrTileResource::~KrTileResource() = default;

void KrTileResource::BuildScaleCache(float /*scaleX*/, float scaleY)
{
    const float factor = scaleY;
    if (HasScaleCache(factor, factor))
        return;

    KrTransform transform;
    transform.scaleX = factor;
    transform.scaleY = factor;
    const KrRect bounds = m_pixels.Bounds(transform);
    if (!bounds.IsValid())
        return;
    const int width = bounds.xmax - bounds.xmin + 1;
    const int height = bounds.ymax - bounds.ymin + 1;

    auto scaled = std::make_unique<KrPixelStore>();
    if (!scaled->Create(width, height, m_pixels.HasAlpha(), m_pixels.Wrap()))
        return;
    std::unique_ptr<KrPaintInfo> target =
        KrPaintInfo::FromPixels(width, height, scaled->WritePixels());
    if (!target)
        return;
    m_pixels.Draw(transform, target.get(), KrColorTransform(), KrRect(0, 0, width - 1, height - 1),
                  KrPixelStore::SMOOTH);
    m_scaleCache.push_back({factor, factor, std::move(scaled)});
}

bool KrTileResource::HasScaleCache(float scaleX, float scaleY) const
{
    return ScaledPixels(scaleX, scaleY) != nullptr;
}

void KrTileResource::FreeScaleCache()
{
    m_scaleCache.clear();
}

const KrPixelStore* KrTileResource::ScaledPixels(float scaleX, float scaleY) const
{
    for (const ScaleEntry& entry : m_scaleCache) {
        if (entry.scaleX == scaleX && entry.scaleY == scaleY)
            return entry.pixels.get();
    }
    return nullptr;
}
