#include "engine/render/KrHWTexture.h"

#include "engine/KrEngine.h"
#include "engine/render/Direct3DRender.h"
#include "engine/render/KrD3DTexture.h"
#include "engine/render/KrOglTexture.h"
#include "engine/tarnsel/ErrorLine.h"

#include <cstddef>
#include <mutex>

namespace {

std::mutex s_countLock;
// Made with the first texture and dropped with the last, so that a process
// without textures holds nothing.
int* s_textureCount = nullptr;

void putRGBA(std::uint8_t* to, const KrRGBA& pixel, std::uint8_t alpha)
{
    to[0] = pixel.red;
    to[1] = pixel.green;
    to[2] = pixel.blue;
    to[3] = alpha;
}

std::size_t offsetOf(int x, int y, int width)
{
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           4u;
}

}  // namespace

void StretchToRGBA(const KrRGBA* pixels, int width, int height, int textureWidth,
                   int textureHeight, std::vector<std::uint8_t>& out)
{
    out.assign(static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight) * 4u,
               0);
    const std::uint64_t stepX =
        (static_cast<std::uint64_t>(width) * 65536u + static_cast<std::uint64_t>(textureWidth) / 2) /
        static_cast<std::uint64_t>(textureWidth);
    const std::uint64_t stepY =
        (static_cast<std::uint64_t>(height) * 65536u + static_cast<std::uint64_t>(textureHeight) / 2) /
        static_cast<std::uint64_t>(textureHeight);
    std::uint64_t sourceY = 0;
    for (int y = 0; y < textureHeight; ++y, sourceY += stepY) {
        std::uint64_t row = sourceY >> 16;
        if (row >= static_cast<std::uint64_t>(height)) row = static_cast<std::uint64_t>(height) - 1;
        const KrRGBA* source = pixels + row * static_cast<std::uint64_t>(width);
        std::uint64_t sourceX = 0;
        for (int x = 0; x < textureWidth; ++x, sourceX += stepX) {
            std::uint64_t column = sourceX >> 16;
            if (column >= static_cast<std::uint64_t>(width))
                column = static_cast<std::uint64_t>(width) - 1;
            putRGBA(&out[offsetOf(x, y, textureWidth)], source[column], source[column].alpha);
        }
    }
}

int PowerOfTwoAtLeast(int value)
{
    int size = 1;
    while (size < value) size *= 2;
    return size;
}

bool PrepareTexturePixels(const KrRGBA* pixels, int width, int height, bool wrap, int maxSize,
                          KrPreparedTexture& out)
{
    if (!pixels || width < 1 || height < 1 || maxSize < 1) return false;
    const int border = wrap ? 0 : 2;
    // 64-bit, so that a side near INT_MAX cannot wrap when the border is added.
    const long long paddedWidth = static_cast<long long>(width) + border;
    const long long paddedHeight = static_cast<long long>(height) + border;

    KrPreparedTexture prepared;
    KrTexturePlacement& placement = prepared.placement;
    if (paddedWidth > maxSize || paddedHeight > maxSize) {
        prepared.resampled = true;
        prepared.textureWidth = maxSize;
        prepared.textureHeight = maxSize;
        StretchToRGBA(pixels, width, height, maxSize, maxSize, prepared.rgba);
        placement.left = 0.0f;
        placement.top = 0.0f;
        placement.right = 1.0f;
        placement.bottom = 1.0f;
        placement.picture = KrRect(0, 0, maxSize - 1, maxSize - 1);
        out = std::move(prepared);
        return true;
    }

    const int textureWidth = PowerOfTwoAtLeast(static_cast<int>(paddedWidth));
    const int textureHeight = PowerOfTwoAtLeast(static_cast<int>(paddedHeight));
    prepared.textureWidth = textureWidth;
    prepared.textureHeight = textureHeight;
    prepared.rgba.assign(
        static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight) * 4u, 0);
    const float texW = static_cast<float>(textureWidth);
    const float texH = static_cast<float>(textureHeight);

    if (wrap) {
        for (int y = 0; y < height; ++y) {
            const KrRGBA* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x)
                putRGBA(&prepared.rgba[offsetOf(x, y, textureWidth)], row[x], row[x].alpha);
        }
        // A repeating texture is used as stored: no border, so the picture's
        // rectangle and coordinates start at the texture's corner.
        placement.left = 0.0f;
        placement.top = 0.0f;
        placement.right = static_cast<float>(width) / texW;
        placement.bottom = static_cast<float>(height) / texH;
        placement.picture = KrRect(0, 0, width - 1, height - 1);
    } else {
        for (int by = 0; by < height + 2; ++by) {
            const int sy = by == 0 ? 0 : (by > height ? height - 1 : by - 1);
            const KrRGBA* row = pixels + static_cast<std::size_t>(sy) * static_cast<std::size_t>(width);
            const bool borderRow = by == 0 || by == height + 1;
            for (int bx = 0; bx < width + 2; ++bx) {
                const int sx = bx == 0 ? 0 : (bx > width ? width - 1 : bx - 1);
                const bool borderPixel = borderRow || bx == 0 || bx == width + 1;
                putRGBA(&prepared.rgba[offsetOf(bx, by, textureWidth)], row[sx],
                        borderPixel ? 0 : row[sx].alpha);
            }
        }
        placement.left = 0.5f / texW;
        placement.top = 0.5f / texH;
        placement.right = (static_cast<float>(width) + 1.5f) / texW;
        placement.bottom = (static_cast<float>(height) + 1.5f) / texH;
        placement.picture = KrRect(1, 1, width, height);
    }
    out = std::move(prepared);
    return true;
}

KrHWTexture::KrHWTexture()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    if (!s_textureCount) s_textureCount = new int(0);
    ++*s_textureCount;
}

KrHWTexture::~KrHWTexture()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    if (s_textureCount && --*s_textureCount == 0) {
        delete s_textureCount;
        s_textureCount = nullptr;
    }
}

void KrHWTexture::Release()
{
    if (--m_refCount <= 0) delete this;
}

int KrHWTexture::TextureCount()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    return s_textureCount ? *s_textureCount : 0;
}

bool KrHWTexture::TextureCountExists()
{
    std::lock_guard<std::mutex> lock(s_countLock);
    return s_textureCount != nullptr;
}

KrTextureHolder::KrTextureHolder(KrHWTexture* texture, const KrTexturePlacement& placement)
    : m_texture(texture), m_placement(placement)
{
    m_texture->AddRef();
}

KrTextureHolder::KrTextureHolder(const KrTextureHolder& other)
    : m_texture(other.m_texture), m_placement(other.m_placement)
{
    m_texture->AddRef();
}

KrTextureHolder::~KrTextureHolder() { m_texture->Release(); }

namespace {

// Direct3D textures whenever the Direct3D renderer has its device.
bool direct3D()
{
    const Direct3DRender* render = KrEngine::GetD3DRender();
    return render && render->HasDevice();
}

}  // namespace

std::unique_ptr<KrHWTexture> MakeTexture(const KrRGBA* pixels, int width, int height, bool wrap,
                                         KrTexturePlacement& placement)
{
    if (direct3D()) return KrD3DTexture::Make(pixels, width, height, wrap, false, placement);
    return KrOglTexture::Make(pixels, width, height, wrap, false, placement);
}

std::unique_ptr<KrTextureHolder> MakeTextureHolder(bool renderTarget, const KrRGBA* pixels,
                                                   int width, int height, bool wrap)
{
    KrTexturePlacement placement;
    std::unique_ptr<KrHWTexture> texture;
    if (direct3D())
        texture = KrD3DTexture::Make(pixels, width, height, wrap, renderTarget, placement);
    else
        texture = KrOglTexture::Make(pixels, width, height, wrap, renderTarget, placement);
    if (!texture) return nullptr;
    return std::make_unique<KrTextureHolder>(texture.release(), placement);
}

void UpdateHolder(KrTextureHolder& holder, const KrRGBA* pixels, int width, int height)
{
    KrHWTexture* texture = holder.Texture();
    if (texture->IsResampled()) {
        texture->UpdateResampled(pixels, width, height);
        return;
    }
    const KrRect& rect = holder.Placement().picture;
    if (rect.xmax - rect.xmin + 1 != width || rect.ymax - rect.ymin + 1 != height) {
        tarnsel::printError("UpdateHolder - a %dx%d picture for a texture rectangle of %dx%d", width,
                            height, rect.xmax - rect.xmin + 1, rect.ymax - rect.ymin + 1);
        return;
    }
    texture->UpdateRect(pixels, rect);
}
