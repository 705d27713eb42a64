#pragma once

#include "engine/render/RenderTarget.h"

#include <cstdint>

struct QuadRecord;

// A hardware renderer as the engine drives it: frames into render targets or
// the screen, the presentation of a target, and textured quads. A null
// target means the screen.
class IRender {
public:
    IRender() = default;
    IRender(const IRender&) = delete;
    IRender& operator=(const IRender&) = delete;
    virtual ~IRender() = default;

    virtual void SetRenderTarget(RenderTarget* target, bool flipY) = 0;
    // False when this frame must not be drawn.
    virtual bool BeginFrame(RenderTarget* target, bool flipY) = 0;
    virtual void EndFrame() = 0;
    virtual void Clear(int colour) = 0;
    // Draws the target's texture over the whole screen, unblended and unfiltered.
    virtual void PresentTarget(RenderTarget* target) = 0;
    // Null when the renderer cannot make one.
    virtual RenderTarget* CreateRenderTarget(int width, int height, bool withDepth) = 0;
    // Does nothing for a target this renderer does not hold.
    virtual void DeleteRenderTarget(RenderTarget* target) = 0;
    // Puts 32-bit pixels (0xAARRGGBB) onto a target at (0, 0); false when
    // the renderer could not, so that the caller tries again later.
    virtual bool DrawPixels(const uint32_t* pixels, RenderTarget* target, int width,
                            int height) = 0;
    virtual void DrawQuad(const QuadRecord& quad) = 0;
    // Sends drawing that was held back.
    virtual void Flush(bool final) = 0;
    // Colour channels only, no blending.
    virtual void SetWriteRGB() = 0;
    // Colour and alpha, no blending.
    virtual void SetWriteRGBA() = 0;
    // Colour and alpha with alpha blending: the normal state.
    virtual void SetWriteRGBABlend() = 0;

    RenderTarget* CurrentTarget() const { return m_currentTarget; }
    bool ScreenHasDepth() const { return m_screenHasDepth; }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    int ScreenBytesPerPixel() const { return m_screenBytesPerPixel; }
    bool Windowed() const { return m_windowed; }

protected:
    void LinkTarget(RenderTarget* target)
    {
        target->next = m_targets;
        m_targets = target;
    }
    // False when the target is not in the list.
    bool UnlinkTarget(RenderTarget* target)
    {
        for (RenderTarget** link = &m_targets; *link; link = &(*link)->next) {
            if (*link == target) {
                *link = target->next;
                target->next = nullptr;
                return true;
            }
        }
        return false;
    }

    // The targets this renderer made, newest first.
    RenderTarget* m_targets = nullptr;
    // Null while drawing goes to the screen.
    RenderTarget* m_currentTarget = nullptr;
    bool m_screenHasDepth = false;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_screenBytesPerPixel = 0;
    bool m_windowed = true;
};
