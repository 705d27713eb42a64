#include "engine/resources/KrBoxResource.h"

#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/KrEngine.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/render/IRender.h"
#include "engine/render/OpenGLRender.h"
#include "engine/render/QuadRecord.h"
#include "engine/resources/KrShapeBounds.h"
#include "engine/tarnsel/ErrorLine.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::atomic<std::int32_t> s_lastId{0};

int knownType(int type, const std::string& name)
{
    if (type == KrBoxResource::OUTLINE || type == KrBoxResource::FILL || type == KrBoxResource::CROSSHAIR)
        return type;
    tarnsel::printError("KrBoxResource - box <%s>: unknown box type %d, drawn as an outline", name.c_str(), type);
    return KrBoxResource::OUTLINE;
}

// A box-space point as the screen sees it: scaled, rotated about Z, moved.
void place(const KrTransform& t, float x, float y, float& screenX, float& screenY)
{
    const float sx = x * t.scaleX;
    const float sy = y * t.scaleY;
    screenX = t.x + t.cosZ * sx - t.sinZ * sy;
    screenY = t.y + t.sinZ * sx + t.cosZ * sy;
}

// Four corners, clockwise from the top-left: inside glBegin (GL_QUADS), or
// as an untextured quad of the current renderer when record is given.
void quad(const KrTransform& t, float left, float top, float right, float bottom,
          QuadRecord* record = nullptr)
{
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        float x = 0.0f;
        float y = 0.0f;
        place(t, corners[i][0], corners[i][1], x, y);
        if (record) {
            record->vertices[i].x = x;
            record->vertices[i].y = y;
        } else {
            glVertex2f(x, y);
        }
    }
    if (!record) return;
    if (IRender* render = KrEngine::GetCurrentRender()) render->DrawQuad(*record);
}

// The middle of first .. last as the software drawing picks it.
int centre(int first, int last)
{
    return static_cast<int>((static_cast<std::int64_t>(first) + last) / 2);
}

} // namespace

KrBoxResource::KrBoxResource(const std::string& name, int width, int height, const KrRGBA& colour, int boxType)
    : KrResource(name, ++s_lastId), m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_type(knownType(boxType, name)), m_colours{colour, colour, colour, colour}, m_translucent(colour.alpha < 255)
{
}

const KrRGBA& KrBoxResource::Colour(int corner) const
{
    return m_colours[corner >= 0 && corner < 4 ? corner : 0];
}

void KrBoxResource::Bounds(const KrTransform& t, KrRect& out) const
{
    if (!HasArea()) {
        out.SetEmpty();
        return;
    }
    // The whole pixels the box draws, its last column and row included.
    out = KrRectBounds(t, static_cast<float>(-HotspotX()), static_cast<float>(-HotspotY()),
                       static_cast<float>(m_width), static_cast<float>(m_height));
}

bool KrBoxResource::HitTest(int x, int y, bool asFilled) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    if (asFilled || m_type == FILL) return true;
    return x == 0 || x == m_width - 1 || y == 0 || y == m_height - 1;
}

void KrBoxResource::Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c,
                         const KrRect& clip) const
{
    if (!target || !HasArea()) return;
    // Apply scales by 256ths: even the identity would dim the colour.
    const KrRGBA colour = c.IsIdentity() ? m_colours[0] : c.Apply(m_colours[0]);
    switch (target->GetRenderMode()) {
    case KrPaintInfo::OPENGL:
    case KrPaintInfo::DIRECT3D:
        DrawHardware(t, colour, c.IsAdditive(), target->GetRenderMode() == KrPaintInfo::DIRECT3D);
        return;
    case KrPaintInfo::SOFTWARE:
        DrawSoftware(target, t, colour, clip);
        return;
    }
}

void KrBoxResource::DrawHardware(const KrTransform& t, const KrRGBA& colour, bool additive,
                                 bool direct3D) const
{
    // Filled pixel rectangles in box space, so that the screen shows the
    // same pixels as the bounds, the hit test and the software drawing. (A
    // frame's quad reaches half a pixel further on each side because its
    // texture has a transparent border; a box has no such border.)
    const float left = static_cast<float>(-HotspotX());
    const float top = static_cast<float>(-HotspotY());
    const float right = left + static_cast<float>(m_width);
    const float bottom = top + static_cast<float>(m_height);

    QuadRecord record;
    QuadRecord* d3d = direct3D ? &record : nullptr;
    if (direct3D) {
        const std::uint32_t word = static_cast<std::uint32_t>(colour.alpha) << 24 |
                                   static_cast<std::uint32_t>(colour.red) << 16 |
                                   static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
        for (QuadVertex& corner : record.vertices) corner.colour = word;
        record.flags = additive ? 0u : static_cast<std::uint32_t>(QuadRecord::NORMAL_BLEND);
    } else {
        glDisable(GL_TEXTURE_2D);
        OpenGLRender::SetBlendFunction(additive);
        glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
        glBegin(GL_QUADS);
    }
    switch (m_type) {
    case FILL:
        quad(t, left, top, right, bottom, d3d);
        break;
    case CROSSHAIR: {
        // Rounded down, as the software drawing's middle row and column are
        // at the screen positions where boxes are seen.
        const float centreX = std::floor(static_cast<float>(m_width - 1) / 2.0f) - static_cast<float>(HotspotX());
        const float centreY = std::floor(static_cast<float>(m_height - 1) / 2.0f) - static_cast<float>(HotspotY());
        quad(t, centreX, top, centreX + 1.0f, bottom, d3d);
        quad(t, left, centreY, centreX, centreY + 1.0f, d3d);
        quad(t, centreX + 1.0f, centreY, right, centreY + 1.0f, d3d);
        break;
    }
    default:
        quad(t, left, top, right, top + 1.0f, d3d);
        if (m_height > 1) quad(t, left, bottom - 1.0f, right, bottom, d3d);
        if (m_height > 2) {
            quad(t, left, top + 1.0f, left + 1.0f, bottom - 1.0f, d3d);
            if (m_width > 1) quad(t, right - 1.0f, top + 1.0f, right, bottom - 1.0f, d3d);
        }
        break;
    }
    if (direct3D) return;
    glEnd();
    // Frames drawn after the box expect the renderer's state.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

void KrBoxResource::DrawSoftware(KrPaintInfo* target, const KrTransform& t, const KrRGBA& colour,
                                 const KrRect& clip) const
{
    const KrPaintFunc blit = target->SelectBlitter(colour.alpha < 255, KrColorTransform());
    if (!blit || !target->Pixels() || target->BytesPerPixel() != 4) return;
    KrRect bounds;
    Bounds(t, bounds);
    const KrRect visible = target->VisiblePart(bounds, clip);
    if (!visible.IsValid()) return;
    const std::vector<KrRGBA> run(static_cast<std::size_t>(visible.xmax - visible.xmin + 1), colour);
    const int runLength = static_cast<int>(run.size());
    auto fillRow = [&](int y) { blit(target->PixelAt(visible.xmin, y), run.data(), runLength, KrColorTransform(), 1); };
    auto setPixel = [&](int x, int y) {
        if (x >= visible.xmin && x <= visible.xmax) blit(target->PixelAt(x, y), run.data(), 1, KrColorTransform(), 1);
    };

    switch (m_type) {
    case FILL:
        for (int y = visible.ymin; y <= visible.ymax; ++y) fillRow(y);
        break;
    case CROSSHAIR: {
        const int centreY = centre(bounds.ymin, bounds.ymax);
        const int centreX = centre(bounds.xmin, bounds.xmax);
        for (int y = visible.ymin; y <= visible.ymax; ++y) {
            if (y == centreY)
                fillRow(y);
            else
                setPixel(centreX, y);
        }
        break;
    }
    default:
        for (int y = visible.ymin; y <= visible.ymax; ++y) {
            if (y == bounds.ymin || y == bounds.ymax) {
                fillRow(y);
                continue;
            }
            setPixel(bounds.xmin, y);
            setPixel(bounds.xmax, y);
        }
        break;
    }
}
