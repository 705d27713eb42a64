#include "engine/pixels/KrPixelStore.h"

#include "engine/render/IRender.h"
#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/render/KrD3DTexture.h"
#include "engine/render/KrHWTexture.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/render/KrOglTexture.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"
#include "engine/PictureSize.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

bool softwareTarget(KrPaintInfo* target)
{
    return target && target->Pixels() && target->BytesPerPixel() == 4;
}

std::uint8_t channelOf(const KrRGBA& p, int channel)
{
    switch (channel) {
        case 0: return p.blue;
        case 1: return p.green;
        case 2: return p.red;
        default: return p.alpha;
    }
}

void setChannel(KrRGBA& p, int channel, std::uint32_t value)
{
    const std::uint8_t byte = static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255u));
    switch (channel) {
        case 0: p.blue = byte; break;
        case 1: p.green = byte; break;
        case 2: p.red = byte; break;
        default: p.alpha = byte; break;
    }
}

// Two pixels weighted by a 16-bit fraction of the second, each product
// shifted down on its own.
KrRGBA lerp(const KrRGBA& a, const KrRGBA& b, std::uint32_t fraction)
{
    KrRGBA out;
    for (int channel = 0; channel < 4; ++channel) {
        setChannel(out, channel,
                   ((channelOf(a, channel) * (0x10000u - fraction)) >> 16) +
                       ((channelOf(b, channel) * fraction) >> 16));
    }
    return out;
}

// v + 0.5 truncated; false for NaN and for values no int holds, which a
// plain cast would make undefined: a node may be placed and scaled anywhere
// by its file or a script.
bool roundHalfUp(float v, std::int64_t& out)
{
    const float rounded = v + 0.5f;
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) return false;
    out = static_cast<std::int64_t>(rounded);
    return true;
}

}  // namespace

KrPixelStore::KrPixelStore() = default;

KrPixelStore::~KrPixelStore() { Free(); }

bool KrPixelStore::Create(int width, int height, bool alpha, std::uint8_t wrap)
{
    Free();
    m_wrap = wrap;
    if (width < 1 || height < 1 || !PictureSize::Allowed(width, height)) return false;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    m_pixels = new (std::nothrow) KrRGBA[count];
    if (!m_pixels) return false;
    const KrRGBA fill = alpha ? KrRGBA(0, 0, 0, 0) : KrRGBA(0, 0, 0, 255);
    std::fill(m_pixels, m_pixels + count, fill);
    m_width = width;
    m_height = height;
    m_flags = alpha ? ALPHA : 0;
    return true;
}

void KrPixelStore::Free()
{
    if ((m_flags & (POOL_PIXELS | BORROWED_PIXELS)) == 0) delete[] m_pixels;
    m_pixels = nullptr;
    m_holder.reset();
    m_changed.SetEmpty();
    m_flags = 0;
    m_width = 0;
    m_height = 0;
}

bool KrPixelStore::Read(KrStream& stream)
{
    Free();
    const std::uint32_t flags = stream.ReadLE32();
    const std::uint32_t width = stream.ReadLE32();
    const std::uint32_t height = stream.ReadLE32();
    if (stream.Failed()) return false;
    if (!PictureSize::Allowed(width, height)) {
        stream.Fail("pixel store of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels");
        return false;
    }
    const bool alpha = (flags & ALPHA) != 0;
    const std::uint64_t count = static_cast<std::uint64_t>(width) * height;
    if (!stream.CheckCount(count, alpha ? 4 : 3, "pixel store pixels")) return false;
    if (count == 0) return true;

    int storage = POOL_PIXELS;
    KrRGBA* pixels = static_cast<KrRGBA*>(KrLoadPools::TakeCurrent(KrLoadPools::PIXELS, count));
    if (!pixels) {
        storage = 0;
        pixels = new (std::nothrow) KrRGBA[count];
        if (!pixels) {
            stream.Fail("no memory for " + std::to_string(count) + " pixels");
            return false;
        }
    }
    const std::uint8_t* bytes = stream.Take(count * (alpha ? 4 : 3));
    for (std::uint64_t i = 0; i < count; ++i) {
        KrRGBA& p = pixels[i];
        p.red = *bytes++;
        p.green = *bytes++;
        p.blue = *bytes++;
        p.alpha = alpha ? *bytes++ : 255;
    }
    m_pixels = pixels;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    // Only the alpha bit is stored; the others are this store's own marks.
    m_flags = (alpha ? ALPHA : 0) | storage;
    return true;
}

std::uint64_t KrPixelStore::PixelCount() const
{
    return static_cast<std::uint64_t>(m_width) * static_cast<std::uint64_t>(m_height);
}

KrRect KrPixelStore::Bounds(const KrTransform& t) const
{
    std::int64_t edges[4];
    if (!roundHalfUp(t.x, edges[0]) || !roundHalfUp(t.y, edges[1]) ||
        !roundHalfUp(static_cast<float>(m_width) * t.scaleX + t.x, edges[2]) ||
        !roundHalfUp(static_cast<float>(m_height) * t.scaleY + t.y, edges[3]) ||
        edges[2] - 1 < INT_MIN || edges[3] - 1 < INT_MIN)
        return KrRect::Empty();
    return KrRect(static_cast<int>(edges[0]), static_cast<int>(edges[1]),
                  static_cast<int>(edges[2] - 1), static_cast<int>(edges[3] - 1));
}

const KrRGBA* KrPixelStore::PixelAt(int x, int y) const
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    return m_pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
           static_cast<std::size_t>(x);
}

KrRGBA* KrPixelStore::WritePixels()
{
    return WritePixels(KrRect(0, 0, m_width - 1, m_height - 1));
}

KrRGBA* KrPixelStore::WritePixels(const KrRect& area)
{
    MarkChanged(area);
    return m_pixels;
}

void KrPixelStore::SetPixel(int x, int y, const KrRGBA& pixel)
{
    if (!PixelAt(x, y)) return;
    MarkChanged(KrRect(x, y, x, y));
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = pixel;
}

void KrPixelStore::MarkChanged(const KrRect& area)
{
    const KrRect inside = area.Intersection(KrRect(0, 0, m_width - 1, m_height - 1));
    if (inside.IsValid()) m_changed.Merge(inside);
}

void KrPixelStore::UpdateTexture()
{
    if (!m_holder || !m_pixels || !m_changed.IsValid()) return;
    UpdateHolder(*m_holder, m_pixels, m_width, m_height, m_changed);
    m_changed.SetEmpty();
}

KrTextureHolder* KrPixelStore::EnsureHolder()
{
    if (!m_holder && m_pixels) {
        m_holder = MakeTextureHolder(m_renderTarget, m_pixels, m_width, m_height, m_wrap != 0);
        // A new texture holds every pixel as it is now.
        if (m_holder) m_changed.SetEmpty();
    }
    return m_holder.get();
}

RenderTarget* KrPixelStore::TargetTexture()
{
    IRender* render = KrEngine::GetCurrentRender();
    if (!render || !m_renderTarget) return nullptr;
    KrTextureHolder* holder = EnsureHolder();
    if (!holder) return nullptr;
    KrHWTexture* texture = holder->Texture();
    if (!texture->PixelsUploaded() &&
        render->DrawPixels(reinterpret_cast<const std::uint32_t*>(m_pixels), texture->GetTarget(),
                           m_width, m_height)) {
        texture->SetPixelsUploaded(true);
    }
    return texture->GetTarget();
}

void KrPixelStore::Draw(const KrTransform& t, KrPaintInfo* target, const KrColorTransform& c,
                        const KrRect& clip, int quality)
{
    if (!target || !m_pixels) return;
    switch (target->GetRenderMode()) {
        case KrPaintInfo::OPENGL:
        case KrPaintInfo::DIRECT3D:
            DrawHardware(t, c, target->GetRenderMode() == KrPaintInfo::DIRECT3D);
            return;
        case KrPaintInfo::SOFTWARE:
            break;
    }
    if (!softwareTarget(target)) return;
    if (t.scaleX != 1.0f || t.scaleY != 1.0f) {
        DrawScaled(t, target, c, clip, quality);
        return;
    }
    const KrPaintFunc blit = target->SelectBlitter(HasAlpha(), c);
    if (!blit) return;
    const KrRect bounds = Bounds(t);
    const KrRect visible = target->VisiblePart(bounds, clip);
    if (!visible.IsValid()) return;
    const int count = visible.xmax - visible.xmin + 1;
    for (int y = visible.ymin; y <= visible.ymax; ++y) {
        blit(target->PixelAt(visible.xmin, y),
             PixelAt(visible.xmin - bounds.xmin, y - bounds.ymin), count, c, 1);
    }
}

void KrPixelStore::DrawHardware(const KrTransform& t, const KrColorTransform& c, bool direct3D)
{
    KrTextureHolder* holder = EnsureHolder();
    if (!holder) return;
    // A render target holds what was drawn into it, which the store's
    // pixels must not overwrite; a plain texture follows the pixels.
    if (!m_renderTarget) UpdateTexture();
    const auto draw = direct3D ? DrawHolderD3D : DrawHolderGL;
    draw(*holder, t, c, m_xOffset, m_yOffset, m_width, m_height);
}

void KrPixelStore::DrawScaled(const KrTransform& t, KrPaintInfo* target, const KrColorTransform& c,
                              const KrRect& clip, int quality) const
{
    const KrPaintFunc blit = target->SelectBlitter(HasAlpha(), c);
    if (!blit) return;
    const KrRect bounds = Bounds(t);
    const KrRect visible = target->VisiblePart(bounds, clip);
    if (!visible.IsValid()) return;
    const std::int64_t destWidth = static_cast<std::int64_t>(bounds.xmax) - bounds.xmin + 1;
    const std::int64_t destHeight = static_cast<std::int64_t>(bounds.ymax) - bounds.ymin + 1;
    const std::int64_t width = m_width;
    const std::int64_t height = m_height;

    const bool box = quality != NEAREST && quality != BILINEAR && t.scaleX <= 0.5f &&
                     t.scaleY <= 0.5f;
    if (quality == NEAREST || box) {
        const std::int64_t stepX = width * 65536 / destWidth;
        const std::int64_t stepY = height * 65536 / destHeight;
        for (int y = visible.ymin; y <= visible.ymax; ++y) {
            const std::int64_t rowStart = (y - bounds.ymin) * stepY;
            const int sy0 = static_cast<int>(std::min<std::int64_t>(rowStart >> 16, height - 1));
            const int sy1 = static_cast<int>(
                std::min<std::int64_t>(std::max<std::int64_t>((rowStart + stepY) >> 16, sy0 + 1),
                                       height));
            for (int x = visible.xmin; x <= visible.xmax; ++x) {
                const std::int64_t columnStart = (x - bounds.xmin) * stepX;
                const int sx0 =
                    static_cast<int>(std::min<std::int64_t>(columnStart >> 16, width - 1));
                KrRGBA pixel = *PixelAt(sx0, sy0);
                if (box) {
                    const int sx1 = static_cast<int>(std::min<std::int64_t>(
                        std::max<std::int64_t>((columnStart + stepX) >> 16, sx0 + 1), width));
                    // Transparent pixels carry no colour: averaging them in
                    // would darken and thin the edges.
                    std::uint32_t sum[4] = {0, 0, 0, 0};
                    std::uint32_t count = 0;
                    for (int sy = sy0; sy < sy1; ++sy) {
                        for (int sx = sx0; sx < sx1; ++sx) {
                            const KrRGBA& p = *PixelAt(sx, sy);
                            if (p.alpha == 0) continue;
                            for (int channel = 0; channel < 4; ++channel)
                                sum[channel] += channelOf(p, channel);
                            ++count;
                        }
                    }
                    for (int channel = 0; channel < 4; ++channel)
                        setChannel(pixel, channel, count ? sum[channel] / count : 0);
                }
                blit(target->PixelAt(x, y), &pixel, 1, c, 1);
            }
        }
        return;
    }

    const std::int64_t stepX = (width - 1) * 65536 / destWidth;
    const std::int64_t stepY = (height - 1) * 65536 / destHeight;
    for (int y = visible.ymin; y <= visible.ymax; ++y) {
        const std::int64_t fy = (y - bounds.ymin) * stepY;
        const int sy0 = static_cast<int>(std::min<std::int64_t>(fy >> 16, height - 1));
        const int sy1 = std::min(sy0 + 1, m_height - 1);
        const std::uint32_t fracY = static_cast<std::uint32_t>(fy & 0xFFFF);
        for (int x = visible.xmin; x <= visible.xmax; ++x) {
            const std::int64_t fx = (x - bounds.xmin) * stepX;
            const int sx0 = static_cast<int>(std::min<std::int64_t>(fx >> 16, width - 1));
            const int sx1 = std::min(sx0 + 1, m_width - 1);
            const std::uint32_t fracX = static_cast<std::uint32_t>(fx & 0xFFFF);
            const KrRGBA top = lerp(*PixelAt(sx0, sy0), *PixelAt(sx1, sy0), fracX);
            const KrRGBA bottom = lerp(*PixelAt(sx0, sy1), *PixelAt(sx1, sy1), fracX);
            const KrRGBA pixel = lerp(top, bottom, fracY);
            blit(target->PixelAt(x, y), &pixel, 1, c, 1);
        }
    }
}
