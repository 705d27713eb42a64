#include "engine/render/KrOglTexture.h"

#include "engine/render/ColorTransformTextureState.h"
#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/KrTransform.h"
#include "engine/render/OpenGLRender.h"
#include "engine/tarnsel/ErrorLine.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

void reportError(const char* what, int width, int height)
{
    tarnsel::printError("KrOglTexture - %s for a %dx%d picture", what, width, height);
}

// The word 0xAARRGGBB of a colour.
std::uint32_t colourWord(const KrRGBA& colour)
{
    return static_cast<std::uint32_t>(colour.alpha) << 24 |
           static_cast<std::uint32_t>(colour.red) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

}  // namespace

int KrOglTexture::MaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

std::unique_ptr<KrOglTexture> KrOglTexture::Make(const KrRGBA* pixels, int width, int height,
                                                 bool wrap, bool renderTarget,
                                                 KrTexturePlacement& placement)
{
    KrPreparedTexture prepared;
    if (!PrepareTexturePixels(pixels, width, height, wrap, MaxTextureSize(), prepared)) {
        reportError("no pixels or no OpenGL context", width, height);
        return nullptr;
    }

    std::unique_ptr<KrOglTexture> texture(new KrOglTexture);
    texture->m_width = prepared.textureWidth;
    texture->m_height = prepared.textureHeight;
    texture->m_resampled = prepared.resampled;
    if (renderTarget) {
        OpenGLRender* render = KrEngine::GetGLRender();
        RenderTarget* target = render ? render->CreateRenderTarget(prepared.textureWidth,
                                                                   prepared.textureHeight, false)
                                      : nullptr;
        if (!target) {
            reportError("no render target", width, height);
            return nullptr;
        }
        texture->m_renderTarget = target;
        texture->m_name = target->texture;
        target->pixelsUploaded = true;
    } else {
        glGenTextures(1, &texture->m_name);
        if (texture->m_name == 0) {
            reportError("no texture name", width, height);
            return nullptr;
        }
        RenderTarget& own = texture->m_ownTarget;
        own.texture = texture->m_name;
        own.textureWidth = own.width = prepared.textureWidth;
        own.textureHeight = own.height = prepared.textureHeight;
    }
    glBindTexture(GL_TEXTURE_2D, texture->m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, prepared.textureWidth, prepared.textureHeight, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, prepared.rgba.data());
    // Without mipmaps the default minification filter leaves the texture
    // incomplete; drawing sets its own filters, this only makes it usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    placement = prepared.placement;
    return texture;
}

KrOglTexture::~KrOglTexture()
{
    if (m_renderTarget) {
        // Once the renderer has gone it has freed its targets itself.
        if (OpenGLRender* render = KrEngine::GetGLRender()) render->DeleteRenderTarget(m_renderTarget);
    } else if (m_name != 0) {
        glDeleteTextures(1, &m_name);
    }
}

void KrOglTexture::FillRect(const KrRGBA&, const KrRect&) {}

void KrOglTexture::UpdateRect(const KrRGBA* pixels, const KrRect& rect)
{
    if (!pixels || !rect.IsValid() || rect.xmin < 0 || rect.ymin < 0 || rect.xmax >= m_width ||
        rect.ymax >= m_height) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.xmin, rect.ymin, rect.xmax - rect.xmin + 1,
                    rect.ymax - rect.ymin + 1, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    CountUpdatedTexels(static_cast<std::uint64_t>(rect.Width() * rect.Height()));
}

void KrOglTexture::UpdateResampled(const KrRGBA* pixels, int width, int height)
{
    if (!pixels || width < 1 || height < 1) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    if (textureWidth < 1 || textureHeight < 1) return;
    std::vector<std::uint8_t> rgba;
    StretchToRGBA(pixels, width, height, textureWidth, textureHeight, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, textureWidth, textureHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
    CountUpdatedTexels(static_cast<std::uint64_t>(textureWidth) *
                       static_cast<std::uint64_t>(textureHeight));
}

void DrawHolderGL(const KrTextureHolder& holder, const KrTransform& t, const KrColorTransform& c,
                  float left, float top, int width, int height)
{
    const KrTexturePlacement& place = holder.Placement();
    glBindTexture(GL_TEXTURE_2D, holder.Texture()->GetHandle());
    setColorTransformTextureState(c.IsIdentity(), colourWord(c.Multipliers()) & 0x00FFFFFFu,
                                  colourWord(c.OffsetsAndAlpha()), false);
    OpenGLRender::SetBlendFunction(c.IsAdditive());

    float corners[4][2];
    holder.QuadCorners(left, top, width, height, corners);
    const float uv[4][2] = {{place.left, place.top},
                            {place.right, place.top},
                            {place.right, place.bottom},
                            {place.left, place.bottom}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i][0] * t.scaleX;
        const float cy = corners[i][1] * t.scaleY;
        glTexCoord2f(uv[i][0], uv[i][1]);
        glVertex2f(t.x + t.cosZ * cx - t.sinZ * cy, t.y + t.sinZ * cx + t.cosZ * cy);
    }
    glEnd();
}
