#include "engine/render/ColorTransformTextureState.h"

#include <GL/gl.h>

namespace {

GLfloat channel(std::uint32_t word, int shift)
{
    return static_cast<GLfloat>((word >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

void setColorTransformTextureState(bool plain, std::uint32_t multipliers,
                                   std::uint32_t offsetsAndAlpha, bool wrap)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping to the edge texels, not to the border colour, keeps linear
    // filtering from darkening the edges of a sprite.
    const GLint addressing = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, addressing);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, addressing);
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, black);

    if (plain) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    const GLfloat mulRed = channel(multipliers, 16);
    const GLfloat mulGreen = channel(multipliers, 8);
    const GLfloat mulBlue = channel(multipliers, 0);
    const GLfloat offRed = channel(offsetsAndAlpha, 16);
    const GLfloat offGreen = channel(offsetsAndAlpha, 8);
    const GLfloat offBlue = channel(offsetsAndAlpha, 0);
    const GLfloat alpha = channel(offsetsAndAlpha, 24);
    if ((offsetsAndAlpha & 0x00FFFFFFu) != 0) {
        // Blend mode gives colour x (1 - texel) + env x texel; with the
        // offsets as colour and multiplier + offset as env that is
        // offset + multiplier x texel. Its alpha is colour alpha x texel alpha.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
        glColor4f(offRed, offGreen, offBlue, alpha);
        const GLfloat env[4] = {mulRed + offRed, mulGreen + offGreen, mulBlue + offBlue, 1.0f};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env);
    } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor4f(mulRed, mulGreen, mulBlue, alpha);
    }
}
