#include "engine/resources/KrCanvasResource.h"

#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/SurfacePixels.h"
#include "platform/Paths.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace {

const std::string s_typeName = "Canvas";
std::atomic<std::int32_t> s_lastId{0};

// Frees an SDL surface when it goes out of scope.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A 32-bit copy with an alpha channel of a picture of another depth. The
// copy starts transparent, so a palette's colour key stays transparent.
SurfacePtr toThirtyTwoBits(SDL_Surface* surface)
{
    SDL_PixelFormat format = {};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = 0x00FF0000u;
    format.Gmask = 0x0000FF00u;
    format.Bmask = 0x000000FFu;
    format.Amask = 0xFF000000u;
    format.Rshift = 16;
    format.Gshift = 8;
    format.Bshift = 0;
    format.Ashift = 24;
    format.alpha = 255;
    return SurfacePtr(SDL_ConvertSurface(surface, &format, SDL_SWSURFACE));
}

}  // namespace

KrCanvasResource::KrCanvasResource(bool renderTarget, const std::string& name, int width,
                                   int height)
    : KrResource(name, ++s_lastId), m_renderTarget(renderTarget)
{
    m_store.SetRenderTarget(renderTarget);
    if (width > 0 && height > 0) m_store.Create(width, height, true, 0);
}

KrCanvasResource::~KrCanvasResource() = default;

int KrCanvasResource::TypeId() const { return CANVAS; }

const std::string& KrCanvasResource::TypeName() const { return s_typeName; }

void KrCanvasResource::Refresh()
{
    for (KrCanvas* canvas : m_canvases) canvas->Invalidate(KR_ALL_WINDOWS);
    m_store.UpdateTexture();
    if (m_store.HasAlpha()) m_masks.clear();
}

bool KrCanvasResource::HitTest(int x, int y) const
{
    const KrRGBA* pixel = m_store.PixelAt(x, y);
    if (!pixel) return false;
    return !m_store.HasAlpha() || pixel->alpha != 0;
}

void KrCanvasResource::Bounds(const KrTransform& t, KrRect& out) const
{
    out = m_store.Bounds(t);
}

KrCollisionMask* KrCanvasResource::GetCollisionMask(KrImNode* node, int window)
{
    if (!node) return nullptr;
    const KrTransform& t = node->CompositeXForm(window);
    for (const std::unique_ptr<KrCollisionMask>& mask : m_masks) {
        if (mask->ScaleX() == t.scaleX && mask->ScaleY() == t.scaleY) return mask.get();
    }
    m_masks.push_back(MakeMask(t.scaleX, t.scaleY));
    return m_masks.back().get();
}

std::unique_ptr<KrCollisionMask> KrCanvasResource::MakeMask(float scaleX, float scaleY)
{
    KrTransform scale;
    scale.scaleX = scaleX;
    scale.scaleY = scaleY;
    KrRect bounds;
    Bounds(scale, bounds);
    const int width = std::max(bounds.xmax + 1, 0);
    const int height = std::max(bounds.ymax + 1, 0);
    auto mask = std::make_unique<KrCollisionMask>(width, height, scaleX, scaleY);
    if (!m_store.HasAlpha()) {
        mask->SetAll();
        return mask;
    }
    const KrPixelStore* source = &m_store;
    KrPixelStore scaled;
    if (scaleX != 1.0f || scaleY != 1.0f) {
        if (!scaled.Create(width, height, true, 0)) return mask;
        std::unique_ptr<KrPaintInfo> paint =
            KrPaintInfo::FromPixels(scaled.Width(), scaled.Height(), scaled.WritePixels());
        if (!paint) return mask;
        m_store.Draw(scale, paint.get(), KrColorTransform(), KrRect(0, 0, width - 1, height - 1),
                     KrPixelStore::NEAREST);
        source = &scaled;
    }
    for (int y = 0; y < source->Height(); ++y) {
        for (int x = 0; x < source->Width(); ++x) {
            if (source->PixelAt(x, y)->alpha != 0) mask->Set(x, y);
        }
    }
    return mask;
}

void KrCanvasResource::AddCanvas(KrCanvas* canvas)
{
    if (canvas && std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
}

int KrCanvasResource::RemoveCanvas(KrCanvas* canvas)
{
    m_canvases.erase(std::remove(m_canvases.begin(), m_canvases.end(), canvas), m_canvases.end());
    return CanvasCount();
}

std::unique_ptr<KrCanvasResource> createCanvasResourceFromImage(const std::string& path,
                                                                std::string& error)
{
    if (path.empty()) {
        error = "No filename for a surface specified";
        return nullptr;
    }
    SurfacePtr image(IMG_Load(platform::resolveDataPath(path).c_str()));
    if (image && image->format->BytesPerPixel != 4) image = toThirtyTwoBits(image.get());
    if (!image) {
        error = "Failed to load surface '" + path + "'.";
        return nullptr;
    }
    auto canvas = std::make_unique<KrCanvasResource>(false, "encoder", image->w, image->h);
    KrPixelStore& store = canvas->PixelStore();
    if (!store.Pixels() || store.Width() != image->w || store.Height() != image->h) {
        error = "Failed to create canvas.";
        return nullptr;
    }
    if (SDL_MUSTLOCK(image.get()) && SDL_LockSurface(image.get()) != 0) {
        error = "Failed to load surface '" + path + "'.";
        return nullptr;
    }
    KrRGBA* pixel = store.WritePixels();
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x, ++pixel)
            getSurfacePixel(image.get(), x, y, pixel->red, pixel->green, pixel->blue, pixel->alpha);
    }
    if (SDL_MUSTLOCK(image.get())) SDL_UnlockSurface(image.get());
    return canvas;
}
