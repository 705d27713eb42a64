#include "engine/render/KrD3DTexture.h"

#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/KrTransform.h"
#include "engine/render/IRender.h"
#include "engine/render/QuadRecord.h"
#include "engine/render/Direct3DRender.h"
#include "engine/tarnsel/ErrorLine.h"
#include "platform/d3d8/Device.h"

#include <cstdio>
#include <cstring>

KrD3DTexture::~KrD3DTexture()
{
    if (!m_renderTarget) return;
    // Once the renderer has gone it has freed its targets itself.
    if (Direct3DRender* render = KrEngine::GetD3DRender())
        render->DeleteRenderTarget(m_renderTarget);
}

std::unique_ptr<KrD3DTexture> KrD3DTexture::Make(const KrRGBA* pixels, int width, int height,
                                                 bool wrap, bool renderTarget,
                                                 KrTexturePlacement& placement)
{
    Direct3DRender* render = KrEngine::GetD3DRender();
    if (!render || !render->HasDevice() || !pixels || width < 1 || height < 1) {
        tarnsel::printError("KrD3DTexture - no device or no pixels for a %dx%d picture", width,
                            height);
        return nullptr;
    }
    const int border = wrap ? 0 : 2;
    if (static_cast<long long>(width) + border > kMaxSize) {
        std::printf("ERROR: texture width > 2048 - 2\n");
        return nullptr;
    }
    if (static_cast<long long>(height) + border > kMaxSize) {
        std::printf("ERROR: texture height > 2048 - 2\n");
        return nullptr;
    }
    KrPreparedTexture prepared;
    if (!PrepareTexturePixels(pixels, width, height, wrap, kMaxSize, prepared)) return nullptr;

    std::unique_ptr<KrD3DTexture> texture(new KrD3DTexture);
    texture->m_width = prepared.textureWidth;
    texture->m_height = prepared.textureHeight;
    placement = prepared.placement;
    if (renderTarget) {
        texture->m_renderTarget =
            render->CreateRenderTarget(prepared.textureWidth, prepared.textureHeight, false);
        if (!texture->m_renderTarget) return nullptr;
        return texture;
    }

    d3d8::Device* device = render->GetDevice();
    if (Failed(device->CreateTexture(prepared.textureWidth, prepared.textureHeight, 1,
                                     d3d8::USAGE_NONE, d3d8::Format::A8R8G8B8, d3d8::Pool::Managed,
                                     texture->m_texture))) {
        tarnsel::printError("KrD3DTexture - no texture for a %dx%d picture", width, height);
        return nullptr;
    }
    d3d8::LockedRect locked;
    if (Failed(texture->m_texture->LockRect(0, locked, nullptr))) return nullptr;
    // Prepared bytes are red, green, blue, alpha; the texture's blue, green,
    // red, alpha.
    for (int y = 0; y < prepared.textureHeight; ++y) {
        const std::uint8_t* from =
            &prepared.rgba[static_cast<std::size_t>(y) * prepared.textureWidth * 4u];
        auto* to =
            static_cast<std::uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch;
        for (int x = 0; x < prepared.textureWidth; ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
    texture->m_texture->UnlockRect(0);
    RenderTarget& own = texture->m_ownTarget;
    own.texture = texture->m_texture->Handle();
    own.textureWidth = own.width = prepared.textureWidth;
    own.textureHeight = own.height = prepared.textureHeight;
    return texture;
}

unsigned int KrD3DTexture::GetHandle() const
{
    if (m_renderTarget) return m_renderTarget->texture;
    return m_texture ? m_texture->Handle() : 0;
}

bool KrD3DTexture::WriteRect(const KrRect& rect, const KrRGBA* pixels, bool oneColour)
{
    if (!m_texture || !pixels || !rect.IsValid() || rect.xmin < 0 || rect.ymin < 0 ||
        rect.xmax >= m_width || rect.ymax >= m_height) {
        return false;
    }
    const d3d8::Rect area{rect.xmin, rect.ymin, rect.xmax + 1, rect.ymax + 1};
    d3d8::LockedRect locked;
    if (Failed(m_texture->LockRect(0, locked, &area))) return false;
    const int width = rect.xmax - rect.xmin + 1;
    for (int y = 0; y <= rect.ymax - rect.ymin; ++y) {
        auto* to = static_cast<KrRGBA*>(static_cast<void*>(
            static_cast<std::uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch));
        for (int x = 0; x < width; ++x)
            to[x] = oneColour ? *pixels : pixels[static_cast<std::size_t>(y) * width + x];
    }
    m_texture->UnlockRect(0);
    CountUpdatedTexels(static_cast<std::uint64_t>(rect.Width() * rect.Height()));
    return true;
}

void KrD3DTexture::FillRect(const KrRGBA& colour, const KrRect& rect)
{
    WriteRect(rect, &colour, true);
}

void KrD3DTexture::UpdateRect(const KrRGBA* pixels, const KrRect& rect)
{
    WriteRect(rect, pixels, false);
}

void KrD3DTexture::UpdateResampled(const KrRGBA* pixels, int width, int height)
{
    if (!m_texture || !pixels || width < 1 || height < 1) return;
    std::vector<std::uint8_t> rgba;
    StretchToRGBA(pixels, width, height, m_width, m_height, rgba);
    std::vector<KrRGBA> stretched(static_cast<std::size_t>(m_width) * m_height);
    for (std::size_t i = 0; i < stretched.size(); ++i) {
        stretched[i].red = rgba[i * 4];
        stretched[i].green = rgba[i * 4 + 1];
        stretched[i].blue = rgba[i * 4 + 2];
        stretched[i].alpha = rgba[i * 4 + 3];
    }
    WriteRect(KrRect(0, 0, m_width - 1, m_height - 1), stretched.data(), false);
}

void DrawHolderD3D(const KrTextureHolder& holder, const KrTransform& t, const KrColorTransform& c,
                   float left, float top, int width, int height)
{
    IRender* render = KrEngine::GetCurrentRender();
    if (!render) return;
    const KrTexturePlacement& place = holder.Placement();
    float corners[4][2];
    holder.QuadCorners(left, top, width, height, corners);
    const float uv[4][2] = {{place.left, place.top},
                            {place.right, place.top},
                            {place.right, place.bottom},
                            {place.left, place.bottom}};
    QuadRecord quad;
    const std::uint32_t colour = QuadVertexColour(c);
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i][0] * t.scaleX;
        const float cy = corners[i][1] * t.scaleY;
        quad.vertices[i].x = t.x + t.cosZ * cx - t.sinZ * cy;
        quad.vertices[i].y = t.y + t.sinZ * cx + t.cosZ * cy;
        quad.vertices[i].colour = colour;
        quad.vertices[i].u = uv[i][0];
        quad.vertices[i].v = uv[i][1];
    }
    quad.texture = holder.Texture()->GetHandle();
    quad.flags = c.IsAdditive() ? 0u : static_cast<std::uint32_t>(QuadRecord::NORMAL_BLEND);
    quad.colourTransform = c;
    render->DrawQuad(quad);
}
