#pragma once

#include "engine/KrEngine.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrImage.h"
#include "engine/render/IRender.h"
#include "tests/support/RenderWindowTest.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

// A node that reads the whole screen as the POSTPROCESS pass reaches it,
// after what the renderer holds back has been drawn. It draws nothing and
// takes no room.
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
        m_pixels.assign(static_cast<std::size_t>(RenderWindowTest::kWidth) * RenderWindowTest::kHeight,
                        Pixel());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, RenderWindowTest::kWidth, RenderWindowTest::kHeight, GL_RGBA,
                     GL_UNSIGNED_BYTE, m_pixels.data());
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
        return m_pixels[static_cast<std::size_t>(RenderWindowTest::kHeight - 1 - y) *
                            RenderWindowTest::kWidth +
                        x];
    }
    bool Empty() const { return m_pixels.empty(); }

private:
    std::vector<Pixel> m_pixels;
};
