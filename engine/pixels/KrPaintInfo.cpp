#include "engine/pixels/KrPaintInfo.h"

#include "engine/KrColorTransform.h"
#include "engine/tarnsel/ErrorLine.h"

namespace {

// SDL 1.2 keeps a surface's pitch in 16 bits.
constexpr int MAX_STORE_WIDTH = 0xFFFF / 4;

KrChannelFormat channelFormat(std::uint8_t shift, std::uint32_t mask, std::uint8_t loss)
{
    KrChannelFormat format;
    format.shift = shift;
    format.mask = mask;
    format.loss = loss;
    format.byteIndex = shift / 8;
    return format;
}

}  // namespace

KrPaintInfo::KrPaintInfo(SDL_Surface* screen, RenderMode mode)
{
    if (!screen) {
        tarnsel::printError("KrPaintInfo - no screen surface");
        return;
    }
    TakeFormat(screen);
    m_renderMode = mode;
}

std::unique_ptr<KrPaintInfo> KrPaintInfo::FromPixels(int w, int h, KrRGBA* pixels)
{
    if (w <= 0 || h <= 0 || w > MAX_STORE_WIDTH || !pixels) {
        tarnsel::printError("KrPaintInfo::FromPixels - cannot draw into %dx%d pixels%s", w, h,
                            pixels ? "" : " without memory");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(pixels, w, h, 32, w * 4, 0x00FF0000u,
                                                    0x0000FF00u, 0x000000FFu, 0xFF000000u);
    if (!surface) {
        tarnsel::printError("KrPaintInfo::FromPixels - %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<KrPaintInfo> info(new KrPaintInfo());
    info->TakeFormat(surface);
    info->m_ownsSurface = true;
    info->m_renderMode = SOFTWARE;
    for (int i = 0; i < KR_BLITTER_COUNT; ++i) info->m_blitters[i] = KR_STORE_BLITTERS[i];
    return info;
}

KrPaintInfo::~KrPaintInfo()
{
    if (m_ownsSurface) SDL_FreeSurface(m_surface);
}

void KrPaintInfo::TakeFormat(SDL_Surface* surface)
{
    const SDL_PixelFormat& format = *surface->format;
    m_surface = surface;
    m_width = surface->w;
    m_height = surface->h;
    m_pitch = surface->pitch;
    m_bytesPerPixel = format.BytesPerPixel;
    m_pixels = surface->pixels;
    m_red = channelFormat(format.Rshift, format.Rmask, format.Rloss);
    m_green = channelFormat(format.Gshift, format.Gmask, format.Gloss);
    m_blue = channelFormat(format.Bshift, format.Bmask, format.Bloss);
    m_alpha = channelFormat(format.Ashift, format.Amask, 0);
}

KrRect KrPaintInfo::VisiblePart(const KrRect& bounds, const KrRect& clip) const
{
    return bounds.Intersection(clip).Intersection(KrRect(0, 0, m_width - 1, m_height - 1));
}

KrPaintFunc KrPaintInfo::SelectBlitter(bool translucent, const KrColorTransform& cform) const
{
    if (cform.IsIdentity())
        return m_blitters[translucent ? KR_BLIT_TRANSLUCENT : KR_BLIT_OPAQUE];
    if (cform.HasAlpha()) {
        if (cform.HasColor())
            return m_blitters[translucent ? KR_BLIT_TRANSLUCENT_ALPHA_COLOR
                                          : KR_BLIT_OPAQUE_ALPHA_COLOR];
        return m_blitters[translucent ? KR_BLIT_TRANSLUCENT_ALPHA : KR_BLIT_OPAQUE_ALPHA];
    }
    if (cform.HasColor())
        return m_blitters[translucent ? KR_BLIT_TRANSLUCENT_COLOR : KR_BLIT_OPAQUE_COLOR];
    return nullptr;
}
