#pragma once

#include "platform/d3d8/Buffers.h"
#include "platform/d3d8/Texture.h"
#include "platform/d3d8/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace d3d8 {

struct DeviceCore;

// A drawing device on the window's OpenGL context, following Direct3D 8's
// rules where the renderer relies on them: draws only inside a scene and
// never from a locked buffer, and a reset only once every default-pool
// resource has been released. Pixel centres lie on whole coordinates of the
// destination, as Direct3D puts them.
//
// For tests it records every draw call and can play a lost device.
class Device {
public:
    struct DrawCall {
        PrimitiveType type;
        int primitives;
    };

    // Made by Direct3D8::CreateDevice.
    Device(std::shared_ptr<DeviceCore> core, const PresentParameters& parameters);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Ok, DeviceLost or DeviceNotReset.
    Result TestCooperativeLevel() const;
    Result Reset(const PresentParameters& parameters);
    // Shows the back buffer.
    Result Present();

    // Owned by the device; valid until the device goes.
    Surface* GetBackBuffer() { return m_backBuffer.get(); }
    // Null when the presentation has no automatic depth buffer.
    Surface* GetDepthStencilSurface() { return m_autoDepth.get(); }
    // colour is the back buffer or a level of a render-target texture;
    // depth may be null.
    Result SetRenderTarget(Surface* colour, Surface* depth);
    Result BeginScene();
    Result EndScene();
    // flags: CLEAR_TARGET and CLEAR_ZBUFFER; colour 0xAARRGGBB.
    Result Clear(std::uint32_t flags, std::uint32_t colour, float z);

    // One level only; levels 0 and 1 both mean one.
    Result CreateTexture(int width, int height, int levels, std::uint32_t usage, Format format,
                         Pool pool, std::unique_ptr<Texture>& out);
    Result CreateDepthStencilSurface(int width, int height, Format format,
                                     std::unique_ptr<Surface>& out);
    Result CreateVertexBuffer(int bytes, std::uint32_t usage, std::uint32_t fvf,
                              std::unique_ptr<VertexBuffer>& out);
    Result CreateIndexBuffer(int bytes, std::uint32_t usage, std::unique_ptr<IndexBuffer>& out);

    Result SetStreamSource(VertexBuffer* buffer, int stride);
    Result SetIndices(IndexBuffer* buffer, int baseVertex);
    // Only position + diffuse colour + one texture coordinate pair.
    Result SetVertexShader(std::uint32_t fvf);
    Result SetRenderState(RenderState state, std::uint32_t value);
    Result SetTextureStageState(int stage, TextureStageState state, std::uint32_t value);
    // Stages 0 and 1; a null texture leaves the stage untextured.
    Result SetTexture(int stage, Texture* texture);
    Result SetTransform(TransformState state, const Matrix& matrix);
    Result DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount);
    Result DrawIndexedPrimitive(PrimitiveType type, int minIndex, int vertexCount, int startIndex,
                                int primitiveCount);

    // The live texture of a handle (Texture::Handle); null for none.
    Texture* TextureFromHandle(unsigned int handle) const;

    // Every draw call that reached the screen or a target since the last clear.
    const std::vector<DrawCall>& DrawCalls() const { return m_drawCalls; }
    void ClearDrawCalls() { m_drawCalls.clear(); }
    // Plays a lost device: nothing is drawn and no reset succeeds until
    // SimulateRestorable.
    void SimulateLoss();
    // The lost device may be reset now.
    void SimulateRestorable();
    // Live default-pool textures, depth surfaces and buffers.
    int DefaultPoolResources() const;

private:
    static constexpr int kStages = 2;
    struct Stage {
        std::uint32_t colourOp;
        std::uint32_t colourArg1 = TA_TEXTURE;
        std::uint32_t colourArg2 = TA_CURRENT;
        std::uint32_t alphaOp;
        std::uint32_t alphaArg1 = TA_TEXTURE;
        std::uint32_t alphaArg2 = TA_CURRENT;
        std::uint32_t addressU = TADDRESS_WRAP;
        std::uint32_t addressV = TADDRESS_WRAP;
        std::uint32_t magFilter = TEXF_POINT;
        std::uint32_t minFilter = TEXF_POINT;
        std::uint32_t mipFilter = TEXF_NONE;
        // Handles, so that a texture freed while set is simply not drawn.
        unsigned int texture = 0;
    };
    enum class State { Operational, Lost, NotReset };

    void MakePresentationSurfaces();
    void ResetStates();
    // Binds the destination and its projection; false when its texture is gone.
    bool ApplyDestination();
    // Sets every other OpenGL state a draw depends on.
    void ApplyState();
    void ApplyStage(int stage);
    Result Draw(PrimitiveType type, int primitiveCount, int firstVertex, int vertexCount,
                const std::uint16_t* indices, int baseVertex);

    std::shared_ptr<DeviceCore> m_core;
    PresentParameters m_parameters;
    State m_state = State::Operational;
    bool m_inScene = false;
    std::unique_ptr<Surface> m_backBuffer;
    std::unique_ptr<Surface> m_autoDepth;
    Surface* m_colourTarget = nullptr;
    unsigned int m_targetTexture = 0;
    int m_stride = 0;
    int m_baseVertex = 0;
    std::uint32_t m_fvf = 0;
    std::uint32_t m_renderStates[256] = {};
    Stage m_stages[kStages];
    Matrix m_world;
    Matrix m_view;
    Matrix m_projection;
    // Stage 1 adds the texture factor; OpenGL runs a unit's combiner only
    // while it has a texture, so this white one stands in for none.
    unsigned int m_white = 0;
    std::vector<DrawCall> m_drawCalls;
    std::vector<std::uint8_t> m_scratch;
};

}  // namespace d3d8
