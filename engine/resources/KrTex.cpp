#include "engine/resources/KrTex.h"

#include "engine/render/ColorTransformTextureState.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/KrColorTransform.h"
#include "engine/render/KrHWTexture.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/KrRect.h"
#include "engine/KrStream.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/KrTransform.h"
#include "engine/render/OpenGLRender.h"
#include "engine/KrEngine.h"
#include "engine/PictureSize.h"
#include "engine/render/QuadRecord.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

bool validCorner(int index)
{
    return index >= 0 && index < 4;
}

// Truncates toward zero like a C cast, but keeps NaN and values beyond int
// (a script may scale a node to anything) from being undefined.
int truncateToInt(double v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int clampToInt(std::int64_t v)
{
    return static_cast<int>(std::max<std::int64_t>(INT_MIN, std::min<std::int64_t>(INT_MAX, v)));
}

// v modulo size, in 0 .. size - 1 also for negative v.
std::int64_t wrapped(std::int64_t v, int size)
{
    const std::int64_t r = v % size;
    return r < 0 ? r + size : r;
}

std::uint32_t word(const KrRGBA& c)
{
    std::uint32_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
}

}  // namespace

void KrTex::SetRectangle(float x, float y)
{
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    m_corners[0] = {x, y};
    m_corners[1] = {x + w, y};
    m_corners[2] = {x + w, y + h};
    m_corners[3] = {x, y + h};
    for (int i = 0; i < 4; ++i) m_baseCorners[i] = m_corners[i];
}

bool KrTex::Read(KrStream& stream)
{
    Clear();
    m_flags = stream.ReadLE16() & FILE_FLAGS;
    m_textureNumber = stream.ReadSLE32();
    const std::int32_t x = stream.ReadSLE32();
    const std::int32_t y = stream.ReadSLE32();
    const std::int32_t width = stream.ReadSLE32();
    const std::int32_t height = stream.ReadSLE32();
    m_xOffset = stream.ReadSLE32();
    m_yOffset = stream.ReadSLE32();
    m_horizontalAdvance = stream.ReadSLE32();
    m_verticalAdvance = stream.ReadSLE32();
    m_extra = stream.ReadSLE32();
    if (!stream.Failed() && !PictureSize::Allowed(width, height))
        stream.Fail("texture frame of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels");
    if (stream.Failed()) {
        Clear();
        m_textureNumber = 0;
        return false;
    }
    m_width = width;
    m_height = height;
    SetRectangle(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool KrTex::Create(SDL_Surface*, int x, int y, int width, int height, int hotspotX, int hotspotY,
                   int horizontalAdvance, int verticalAdvance, int extra, int textureNumber)
{
    Clear();
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_xOffset = clampToInt(-static_cast<std::int64_t>(hotspotX));
    m_yOffset = clampToInt(-static_cast<std::int64_t>(hotspotY));
    m_horizontalAdvance = horizontalAdvance;
    m_verticalAdvance = verticalAdvance;
    m_extra = extra;
    m_textureNumber = textureNumber;
    SetRectangle(static_cast<float>(x), static_cast<float>(y));
    return true;
}

void KrTex::CopyTexValuesTo(KrTex& copy) const
{
    CopyValuesTo(copy);
    for (int i = 0; i < 4; ++i) {
        copy.m_corners[i] = m_corners[i];
        copy.m_baseCorners[i] = m_baseCorners[i];
    }
    copy.m_texture = m_texture;
    copy.m_textureNumber = m_textureNumber;
}

KrTex::Point KrTex::CornerPoint(int index) const
{
    if (!validCorner(index)) return {};
    return {truncateToInt(m_corners[index].x), truncateToInt(m_corners[index].y)};
}

void KrTex::SetCorner(int index, const KrVector2& point)
{
    if (validCorner(index)) m_corners[index] = point;
}

void KrTex::EnableCornerPoints()
{
    if (HasCornerPoints()) return;
    KrVector2 drawn[4];
    for (int i = 0; i < 4; ++i) drawn[i] = DrawnCorner(i);
    for (int i = 0; i < 4; ++i) m_corners[i] = drawn[i];
    m_flags |= CORNER_FORM;
}

void KrTex::SetCornerOffset(int index, const KrVector2& offset)
{
    SetCornerOffset(index, offset.x, offset.y);
}

void KrTex::SetCornerOffset(int index, float x, float y)
{
    if (!validCorner(index)) return;
    m_corners[index] = {m_baseCorners[index].x + x, m_baseCorners[index].y + y};
}

KrVector2 KrTex::GetCornerOffset(int index) const
{
    if (!validCorner(index)) return {};
    return {m_corners[index].x - m_baseCorners[index].x, m_corners[index].y - m_baseCorners[index].y};
}

void KrTex::SetSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

KrVector2 KrTex::DrawnCorner(int index) const
{
    if (HasCornerPoints()) return m_corners[index];
    const KrVector2& origin = m_corners[0];
    const float right = index == 1 || index == 2 ? static_cast<float>(m_width) : 0.0f;
    const float down = index == 2 || index == 3 ? static_cast<float>(m_height) : 0.0f;
    return {origin.x + right, origin.y + down};
}

KrVector2 KrTex::TextureCoordinate(int index) const
{
    const KrHWTexture* texture = m_texture ? m_texture->HardwareTexture() : nullptr;
    if (!validCorner(index) || !texture || !m_texture->HasPicture()) return {};
    // Picture pixels to texture pixels: the picture may sit inside a border
    // and padding, or be stretched over the whole texture.
    const KrRect& picture = m_texture->Placement().picture;
    const float scaleX = static_cast<float>(picture.xmax - picture.xmin + 1) / m_texture->Width();
    const float scaleY = static_cast<float>(picture.ymax - picture.ymin + 1) / m_texture->Height();
    const KrVector2 corner = DrawnCorner(index);
    return {(picture.xmin + corner.x * scaleX) / texture->GetWidth(),
            (picture.ymin + corner.y * scaleY) / texture->GetHeight()};
}

void KrTex::CalculateBounds(const KrTransform& t, KrRect& out) const
{
    if (t.IsTranslationOnly()) {
        const std::int64_t x0 =
            static_cast<std::int64_t>(truncateToInt(static_cast<double>(m_corners[0].x) + t.x)) +
            m_xOffset;
        const std::int64_t y0 =
            static_cast<std::int64_t>(truncateToInt(static_cast<double>(m_corners[0].y) + t.y)) +
            m_yOffset;
        out = KrRect(clampToInt(x0), clampToInt(y0), clampToInt(x0 + m_width - 1),
                     clampToInt(y0 + m_height - 1));
        return;
    }
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < 4; ++i) {
        const KrVector2 corner = DrawnCorner(i);
        const double cx = static_cast<double>(corner.x) + m_xOffset;
        const double cy = static_cast<double>(corner.y) + m_yOffset;
        const double sx = t.x + t.cosZ * t.scaleX * cx - t.sinZ * t.scaleY * cy;
        const double sy = t.y + t.sinZ * t.scaleX * cx + t.cosZ * t.scaleY * cy;
        if (i == 0 || sx < minX) minX = sx;
        if (i == 0 || sx > maxX) maxX = sx;
        if (i == 0 || sy < minY) minY = sy;
        if (i == 0 || sy > maxY) maxY = sy;
    }
    out = KrRect(truncateToInt(minX), truncateToInt(minY), truncateToInt(maxX), truncateToInt(maxY));
}

const KrRGBA* KrTex::PicturePixel(std::int64_t x, std::int64_t y) const
{
    if (!m_texture || !m_texture->HasPicture()) return nullptr;
    if (m_texture->Wraps()) {
        x = wrapped(x, m_texture->Width());
        y = wrapped(y, m_texture->Height());
    }
    if (x < 0 || y < 0 || x >= m_texture->Width() || y >= m_texture->Height()) return nullptr;
    return m_texture->PixelAt(static_cast<int>(x), static_cast<int>(y));
}

bool KrTex::HitTest(int x, int y)
{
    // The picture column under x does not depend on the corner; the corner
    // only places the frame's rectangle.
    const std::int64_t column = static_cast<std::int64_t>(x) - m_xOffset;
    const std::int64_t row = static_cast<std::int64_t>(y) - m_yOffset;
    const double localX = static_cast<double>(column) - m_corners[0].x;
    const double localY = static_cast<double>(row) - m_corners[0].y;
    if (localX < 0.0 || localY < 0.0 || localX >= m_width || localY >= m_height) return false;
    const KrRGBA* pixel = PicturePixel(column, row);
    return pixel && pixel->alpha >= 128;
}

std::unique_ptr<KrCanvasResource> KrTex::ToCanvasResource(int& hotspotX, int& hotspotY)
{
    const Point origin = CornerPoint(0);
    hotspotX = clampToInt(-(static_cast<std::int64_t>(origin.x) + m_xOffset));
    hotspotY = clampToInt(-(static_cast<std::int64_t>(origin.y) + m_yOffset));
    auto canvas = std::make_unique<KrCanvasResource>(false, "fromTexSprite", m_width, m_height);
    KrPixelStore& store = canvas->PixelStore();
    KrRGBA* pixels = store.WritePixels();
    for (int y = 0; y < store.Height() && pixels; ++y) {
        for (int x = 0; x < store.Width(); ++x) {
            if (const KrRGBA* pixel = PicturePixel(std::int64_t{origin.x} + x, std::int64_t{origin.y} + y))
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(store.Width()) +
                       static_cast<std::size_t>(x)] = *pixel;
        }
    }
    return canvas;
}

void KrTex::Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                 const KrRect& clip)
{
    DrawTex(target, t, c, clip);
}

bool KrTex::DrawTex(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                    const KrRect&)
{
    if (!target) return false;
    switch (target->GetRenderMode()) {
    case KrPaintInfo::OPENGL:
        DrawGL(t, c);
        return true;
    case KrPaintInfo::DIRECT3D:
        DrawD3D(t, c);
        return true;
    default:
        return false;
    }
}

void KrTex::DrawD3D(const KrTransform& t, const KrColorTransform& c)
{
    const KrHWTexture* texture = m_texture ? m_texture->HardwareTexture() : nullptr;
    IRender* render = KrEngine::GetCurrentRender();
    if (!texture || !render) return;
    QuadRecord quad;
    const std::uint32_t colour = QuadVertexColour(c);
    for (int i = 0; i < 4; ++i) {
        const KrVector2 corner = DrawnCorner(i);
        const KrVector2 uv = TextureCoordinate(i);
        const float cx = corner.x + static_cast<float>(m_xOffset);
        const float cy = corner.y + static_cast<float>(m_yOffset);
        quad.vertices[i].x = t.x + t.cosZ * t.scaleX * cx - t.sinZ * t.scaleY * cy;
        quad.vertices[i].y = t.y + t.sinZ * t.scaleX * cx + t.cosZ * t.scaleY * cy;
        quad.vertices[i].colour = colour;
        quad.vertices[i].u = uv.x;
        quad.vertices[i].v = uv.y;
    }
    quad.texture = texture->GetHandle();
    quad.flags = QuadRecord::DEPTH_WRITE | (c.IsAdditive() ? 0u : QuadRecord::NORMAL_BLEND);
    quad.wrap = m_texture->Wraps();
    quad.colourTransform = c;
    render->DrawQuad(quad);
}

void KrTex::DrawGL(const KrTransform& t, const KrColorTransform& c)
{
    const KrHWTexture* texture = m_texture ? m_texture->HardwareTexture() : nullptr;
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    setColorTransformTextureState(c.IsIdentity(), word(c.Multipliers()), word(c.OffsetsAndAlpha()),
                                  m_texture->Wraps());
    OpenGLRender::SetBlendFunction(c.IsAdditive());
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const KrVector2 corner = DrawnCorner(i);
        const KrVector2 uv = TextureCoordinate(i);
        const float cx = corner.x + static_cast<float>(m_xOffset);
        const float cy = corner.y + static_cast<float>(m_yOffset);
        glTexCoord2f(uv.x, uv.y);
        glVertex2f(t.x + t.cosZ * t.scaleX * cx - t.sinZ * t.scaleY * cy,
                   t.y + t.sinZ * t.scaleX * cx + t.cosZ * t.scaleY * cy);
    }
    glEnd();
}
