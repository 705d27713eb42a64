#pragma once

#include "engine/KrColorTransform.h"
#include "engine/render/IRender.h"
#include "platform/d3d8/Direct3D8.h"

#include <cstdint>
#include <memory>

// The renderer on the Direct3D 8 style device: every quad and line goes
// through one dynamic vertex buffer in batches that a change of texture or
// draw state ends, render targets are render-target textures, and a lost
// device is reset and what the reset destroyed made again.
class Direct3DRender : public IRender {
public:
    static constexpr int kMaxQuads = 1000;
    static constexpr int kMaxLines = 2000;

    Direct3DRender() = default;
    ~Direct3DRender() override;

    // Makes the device on the game's window; false when it cannot.
    bool SetUp(int height, int bytesPerPixel, int width, bool windowed);

    // Nothing: BeginFrame chooses the destination.
    void SetRenderTarget(RenderTarget* target, bool flipY) override;
    // flipY is not used: textures keep row 0 at the top here.
    bool BeginFrame(RenderTarget* target, bool flipY) override;
    void EndFrame() override;
    // colour is 0xAARRGGBB.
    void Clear(int colour) override;
    void PresentTarget(RenderTarget* target) override;
    RenderTarget* CreateRenderTarget(int width, int height, bool withDepth) override;
    void DeleteRenderTarget(RenderTarget* target) override;
    // False when the picture did not reach the target: no texture for it,
    // a lost device or a frame already open.
    bool DrawPixels(const uint32_t* pixels, RenderTarget* target, int width, int height) override;
    void DrawQuad(const QuadRecord& quad) override;
    void Flush(bool final) override;
    void SetWriteRGB() override;
    void SetWriteRGBA() override;
    void SetWriteRGBABlend() override;

    // A line for boxes and polygons, in screen pixels; colour 0xAARRGGBB.
    void AddLine(float x1, float y1, float x2, float y2, uint32_t colour);
    // Frees what the device loses, resets it and makes it all again; the
    // targets come back empty. False while a frame is open.
    bool ResetDevice();
    // Switches between the windowed and the full-screen presentation.
    void toggleWindowed();
    // The rank of a back-buffer format: A8R8G8B8 5, X8R8G8B8 4, A1R5G5B5 3,
    // X1R5G5B5 2, R5G6B5 1, any other 0.
    static int pixelFormatFromD3DFormat(d3d8::Format format);

    bool HasDevice() const { return m_device != nullptr; }
    // Null before SetUp succeeds.
    d3d8::Device* GetDevice() const { return m_device.get(); }
    // 16 or 32: the depth of the presentation in use.
    int PresentationBits() const { return m_presentationBits; }

private:
    enum class Mode { Quads, Lines };

    void InitDeviceState();
    void ReleaseDeviceResources();
    void SetProjection(int width, int height);
    void ApplyFlags(uint32_t flags);
    void ApplyWrap(bool wrap);
    void ApplyTexture(uint32_t texture);
    void ApplyColourTransform(const KrColorTransform& transform);
    // Ends the current batch when the next primitive cannot join it.
    void StartBatch(Mode mode, uint32_t flags, bool wrap, const KrColorTransform& transform,
                    uint32_t texture);
    bool MakeTargetSurfaces(RenderTarget* target, bool withDepth);
    void FreeTargetSurfaces(RenderTarget* target);

    std::unique_ptr<d3d8::Direct3D8> m_d3d;
    std::unique_ptr<d3d8::Device> m_device;
    d3d8::PresentParameters m_windowedParameters;
    d3d8::PresentParameters m_fullScreenParameters;
    bool m_usingWindowed = true;
    int m_presentationBits = 32;
    d3d8::Surface* m_backBuffer = nullptr;
    d3d8::Surface* m_depthSurface = nullptr;
    std::unique_ptr<d3d8::VertexBuffer> m_vertexBuffer;
    std::unique_ptr<d3d8::IndexBuffer> m_indexBuffer;
    // The locked vertex buffer while a frame is open; null outside frames.
    uint8_t* m_vertices = nullptr;
    bool m_frameOpen = false;
    int m_count = 0;
    Mode m_mode = Mode::Quads;
    uint32_t m_flags = 2;
    bool m_wrap = false;
    KrColorTransform m_colourTransform;
    uint32_t m_texture = 0;
};
