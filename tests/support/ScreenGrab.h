#pragma once

#include "engine/KrEngine.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrImage.h"
#include "engine/render/IRender.h"
#include "tests/support/RenderWindowTest.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

// A node that reads the whole screen (the viewport the POSTPROCESS pass
// draws into) as that pass reaches it, after what the renderer holds back
// has been drawn. It draws nothing and takes no room.
class ScreenGrab : public KrImage {
public:
    ScreenGrab()
    {
        SetRenderLayer(POSTPROCESS);
        SetZDepth(1000000);
    }

    void Draw(KrPaintInfo*, const KrRect&, int) override
    {
        KrEngine::GetCurrentRender()->Flush(false);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        m_width = viewport[2];
        m_height = viewport[3];
        m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, Pixel());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    void QueryBoundingBox(KrRect& out, int) override { out = KrRect(0, 0, 0, 0); }
    KrResource* ImageResource() override { return nullptr; }
    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        SetBounds(window, KrRect(0, 0, 0, 0));
    }

    // Rows from the bottom, as OpenGL reads them.
    const std::vector<Pixel>& Pixels() const { return m_pixels; }
    // (x, y) from the top left.
    Pixel At(int x, int y) const
    {
        return m_pixels[static_cast<std::size_t>(m_height - 1 - y) * m_width + x];
    }
    bool Empty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::vector<Pixel> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
