#include "engine/render/Direct3DRender.h"

#include "engine/render/QuadRecord.h"
#include "engine/tarnsel/ErrorLine.h"
#include "platform/X11Window.h"
#include "platform/d3d8/Matrix.h"

#include <cstring>

using namespace d3d8;

namespace {

constexpr uint32_t kVertexFormat = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;
constexpr int kVertexBytes = 24;
constexpr int kBufferBytes = Direct3DRender::kMaxQuads * 4 * kVertexBytes;
constexpr int kIndexCount = Direct3DRender::kMaxQuads * 6;

static_assert(sizeof(QuadVertex) == kVertexBytes, "a quad's vertices are copied as they are");

constexpr uint32_t kAllChannels =
    COLORWRITE_RED | COLORWRITE_GREEN | COLORWRITE_BLUE | COLORWRITE_ALPHA;

}  // namespace

Direct3DRender::~Direct3DRender()
{
    if (m_frameOpen && m_vertexBuffer) m_vertexBuffer->Unlock();
    ReleaseDeviceResources();
    while (m_targets) {
        RenderTarget* target = m_targets;
        m_targets = target->next;
        delete target;
    }
}

int Direct3DRender::pixelFormatFromD3DFormat(Format format)
{
    switch (format) {
    case Format::A8R8G8B8:
        return 5;
    case Format::X8R8G8B8:
        return 4;
    case Format::A1R5G5B5:
        return 3;
    case Format::X1R5G5B5:
        return 2;
    case Format::R5G6B5:
        return 1;
    default:
        return 0;
    }
}

bool Direct3DRender::SetUp(int height, int bytesPerPixel, int width, bool windowed)
{
    m_screenHeight = height;
    m_screenBytesPerPixel = bytesPerPixel;
    m_screenWidth = width;
    m_windowed = windowed;
    m_currentTarget = nullptr;

    const unsigned long window = platform::gameWindowId();
    if (window == 0) {
        tarnsel::printError("Direct3DRender::SetUp - no window");
        return false;
    }
    m_d3d = Direct3D8::Create(Direct3D8::kSdkVersion);
    if (!m_d3d) {
        tarnsel::printError("Direct3DRender::SetUp - no Direct3D object");
        return false;
    }
    DisplayMode desktop;
    const bool haveDesktop = m_d3d->GetAdapterDisplayMode(desktop) == Result::Ok &&
                             pixelFormatFromD3DFormat(desktop.format) != 0;
    if (windowed && !haveDesktop) {
        tarnsel::printError("Direct3DRender::SetUp - no usable desktop mode");
        return false;
    }

    // The engine draws the screen without clearing its depth: the
    // presentation has none, whatever the window's visual carries.
    m_screenHasDepth = false;

    m_windowedParameters = PresentParameters();
    m_windowedParameters.backBufferWidth = width;
    m_windowedParameters.backBufferHeight = height;
    m_windowedParameters.backBufferFormat = haveDesktop ? desktop.format : Format::Unknown;
    m_windowedParameters.backBufferCount = 1;
    m_windowedParameters.swapEffect = SwapEffect::Copy;
    m_windowedParameters.windowed = true;
    m_windowedParameters.enableAutoDepthStencil = m_screenHasDepth;
    m_windowedParameters.autoDepthStencilFormat = m_screenHasDepth ? Format::D16 : Format::Unknown;

    // The best format among the modes of exactly this size; a 16-bit screen
    // takes only 16-bit formats.
    Format best = Format::Unknown;
    for (int i = 0; i < m_d3d->GetAdapterModeCount(); ++i) {
        DisplayMode mode;
        if (m_d3d->EnumAdapterModes(i, mode) != Result::Ok) continue;
        if (mode.width != width || mode.height != height) continue;
        const int rank = pixelFormatFromD3DFormat(mode.format);
        if (bytesPerPixel == 2 && rank > 3) continue;
        if (rank > pixelFormatFromD3DFormat(best)) best = mode.format;
    }
    if (!windowed && best == Format::Unknown) {
        tarnsel::printError("Direct3DRender::SetUp - no full-screen mode of %dx%d", width, height);
        return false;
    }
    m_fullScreenParameters = m_windowedParameters;
    m_fullScreenParameters.backBufferFormat = best;
    m_fullScreenParameters.swapEffect = SwapEffect::Flip;
    m_fullScreenParameters.windowed = false;
    m_fullScreenParameters.presentImmediately = true;

    m_usingWindowed = windowed;
    const PresentParameters& parameters = windowed ? m_windowedParameters : m_fullScreenParameters;
    m_presentationBits = pixelFormatFromD3DFormat(parameters.backBufferFormat) < 4 ? 16 : 32;
    if (Failed(m_d3d->CreateDevice(window, parameters, m_device))) {
        tarnsel::printError("Direct3DRender::SetUp - no device");
        m_device.reset();
        return false;
    }
    InitDeviceState();
    m_device->Clear(CLEAR_TARGET, 0xFF000000u, 1.0f);

    if (best == Format::A8R8G8B8 || best == Format::X8R8G8B8) return true;
    // A 16-bit presentation still needs 32-bit textures for the pictures.
    std::unique_ptr<Texture> probe;
    SurfaceDesc desc;
    const bool has32BitTextures = m_device->CreateTexture(64, 64, 1, USAGE_NONE, Format::A8R8G8B8,
                                                          Pool::Managed, probe) == Result::Ok &&
                                  probe->GetLevelDesc(0, desc) == Result::Ok &&
                                  pixelFormatFromD3DFormat(desc.format) >= 4;
    if (!has32BitTextures) tarnsel::printError("Direct3DRender::SetUp - no 32-bit textures");
    return has32BitTextures;
}

void Direct3DRender::SetProjection(int width, int height)
{
    Matrix scaling;
    Matrix translation;
    Matrix ortho;
    Matrix projection;
    MatrixScaling(scaling, 1.0f, -1.0f, 1.0f);
    MatrixTranslation(translation, -0.5f, static_cast<float>(height) + 0.5f, 0.0f);
    MatrixOrthoOffCenterLH(ortho, 0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                           0.0f, 1.0f);
    MatrixMultiply(projection, scaling, translation);
    MatrixMultiply(projection, projection, ortho);
    m_device->SetTransform(TransformState::Projection, projection);
}

void Direct3DRender::InitDeviceState()
{
    m_backBuffer = m_device->GetBackBuffer();
    m_depthSurface = m_device->GetDepthStencilSurface();
    for (RenderTarget* target = m_targets; target; target = target->next) {
        if (!MakeTargetSurfaces(target, target->withDepth))
            tarnsel::printError("Direct3DRender - a render target could not be made again");
        target->pixelsUploaded = false;
    }

    m_device->CreateVertexBuffer(kBufferBytes, USAGE_WRITEONLY | USAGE_DYNAMIC, kVertexFormat,
                                 m_vertexBuffer);
    m_device->CreateIndexBuffer(kIndexCount * 2, USAGE_WRITEONLY, m_indexBuffer);
    m_device->SetVertexShader(kVertexFormat);
    m_device->SetStreamSource(m_vertexBuffer.get(), kVertexBytes);
    void* data = nullptr;
    if (m_indexBuffer && m_indexBuffer->Lock(0, 0, &data) == Result::Ok) {
        auto* indices = static_cast<uint16_t*>(data);
        for (int quad = 0; quad < kMaxQuads; ++quad) {
            const auto first = static_cast<uint16_t>(quad * 4);
            const uint16_t pattern[6] = {first,
                                         static_cast<uint16_t>(first + 1),
                                         static_cast<uint16_t>(first + 2),
                                         static_cast<uint16_t>(first + 2),
                                         static_cast<uint16_t>(first + 3),
                                         first};
            std::memcpy(indices + quad * 6, pattern, sizeof pattern);
        }
        m_indexBuffer->Unlock();
    }
    m_device->SetIndices(m_indexBuffer.get(), 0);

    m_device->SetRenderState(RenderState::CullMode, CULL_NONE);
    m_device->SetRenderState(RenderState::Lighting, 0);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    m_device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    m_device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    m_device->SetRenderState(RenderState::ZEnable, m_screenHasDepth ? 1 : 0);
    m_device->SetTextureStageState(0, TextureStageState::ColorOp, TOP_MODULATE);
    m_device->SetTextureStageState(0, TextureStageState::ColorArg1, TA_TEXTURE);
    m_device->SetTextureStageState(0, TextureStageState::ColorArg2, TA_DIFFUSE);
    m_device->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_MODULATE);
    m_device->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
    m_device->SetTextureStageState(0, TextureStageState::AlphaArg2, TA_DIFFUSE);
    m_device->SetTextureStageState(0, TextureStageState::MagFilter, TEXF_LINEAR);
    m_device->SetTextureStageState(0, TextureStageState::MinFilter, TEXF_LINEAR);
    m_device->SetTextureStageState(0, TextureStageState::MipFilter, TEXF_POINT);

    m_count = 0;
    m_mode = Mode::Quads;
    m_flags = QuadRecord::NORMAL_BLEND;
    m_wrap = false;
    m_colourTransform = KrColorTransform();
    m_texture = 0;
    ApplyFlags(m_flags);
    ApplyWrap(m_wrap);
    ApplyTexture(m_texture);
    ApplyColourTransform(m_colourTransform);
    Matrix identity;
    MatrixIdentity(identity);
    m_device->SetTransform(TransformState::View, identity);
    SetProjection(m_screenWidth, m_screenHeight);
    m_currentTarget = nullptr;
}

bool Direct3DRender::MakeTargetSurfaces(RenderTarget* target, bool withDepth)
{
    std::unique_ptr<Texture> texture;
    if (Failed(m_device->CreateTexture(target->width, target->height, 1, USAGE_RENDERTARGET,
                                       Format::A8R8G8B8, Pool::Default, texture))) {
        return false;
    }
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    std::unique_ptr<Surface> depth;
    if (withDepth &&
        Failed(m_device->CreateDepthStencilSurface(desc.width, desc.height, Format::D16, depth))) {
        return false;
    }
    target->textureWidth = desc.width;
    target->textureHeight = desc.height;
    target->texture = texture->Handle();
    target->colourTexture = texture.release();
    target->depthSurface = depth.release();
    target->withDepth = withDepth;
    return true;
}

void Direct3DRender::FreeTargetSurfaces(RenderTarget* target)
{
    delete target->colourTexture;
    delete target->depthSurface;
    target->colourTexture = nullptr;
    target->depthSurface = nullptr;
    target->texture = 0;
}

void Direct3DRender::ReleaseDeviceResources()
{
    m_backBuffer = nullptr;
    m_depthSurface = nullptr;
    for (RenderTarget* target = m_targets; target; target = target->next)
        FreeTargetSurfaces(target);
    if (m_device) {
        m_device->SetIndices(nullptr, 0);
        m_device->SetStreamSource(nullptr, 0);
    }
    m_indexBuffer.reset();
    m_vertexBuffer.reset();
}

bool Direct3DRender::ResetDevice()
{
    if (!m_device) return false;
    if (m_frameOpen) {
        tarnsel::printError("Direct3DRender::ResetDevice - not while a frame is open");
        return false;
    }
    ReleaseDeviceResources();
    const Result reset =
        m_device->Reset(m_usingWindowed ? m_windowedParameters : m_fullScreenParameters);
    if (Failed(reset)) {
        tarnsel::printError("Direct3DRender::ResetDevice - the device could not be reset");
        return false;
    }
    InitDeviceState();
    return true;
}

void Direct3DRender::toggleWindowed()
{
    m_windowed = !m_windowed;
    if (!m_device || m_windowedParameters.backBufferFormat == Format::Unknown ||
        m_fullScreenParameters.backBufferFormat == Format::Unknown) {
        return;
    }
    m_usingWindowed = m_windowed;
    const PresentParameters& parameters =
        m_usingWindowed ? m_windowedParameters : m_fullScreenParameters;
    m_presentationBits = pixelFormatFromD3DFormat(parameters.backBufferFormat) >= 4 ? 32 : 16;
    ResetDevice();
}

void Direct3DRender::SetRenderTarget(RenderTarget*, bool) {}

bool Direct3DRender::BeginFrame(RenderTarget* target, bool)
{
    // Checked before the device: a reset would free the vertex buffer the
    // open frame is still writing into.
    if (!m_device || m_frameOpen) return false;
    const Result level = m_device->TestCooperativeLevel();
    if (level == Result::DeviceLost) return false;
    if (level == Result::DeviceNotReset && !ResetDevice()) return false;

    if (target != m_currentTarget) {
        Surface* colour =
            target ? (target->colourTexture ? target->colourTexture->GetSurfaceLevel(0) : nullptr)
                   : m_backBuffer;
        Surface* depth = target ? target->depthSurface : m_depthSurface;
        if (!colour || Failed(m_device->SetRenderTarget(colour, depth))) return false;
        m_device->SetRenderState(RenderState::ZEnable, depth ? 1 : 0);
        if (target)
            SetProjection(target->width, target->height);
        else
            SetProjection(m_screenWidth, m_screenHeight);
        Matrix identity;
        MatrixIdentity(identity);
        m_device->SetTransform(TransformState::View, identity);
        m_currentTarget = target;
    }

    void* data = nullptr;
    if (Failed(m_device->BeginScene())) return false;
    if (!m_vertexBuffer || Failed(m_vertexBuffer->Lock(0, 0, &data))) {
        m_device->EndScene();
        return false;
    }
    m_vertices = static_cast<uint8_t*>(data);
    m_frameOpen = true;
    return true;
}

void Direct3DRender::EndFrame()
{
    if (!m_frameOpen) return;
    Flush(true);
    m_device->EndScene();
    m_frameOpen = false;
    if (!m_currentTarget) m_device->Present();
}

void Direct3DRender::Clear(int colour)
{
    if (!m_device) return;
    const bool hasDepth =
        m_currentTarget ? m_currentTarget->depthSurface != nullptr : m_screenHasDepth;
    m_device->Clear(CLEAR_TARGET | (hasDepth ? CLEAR_ZBUFFER : 0u), static_cast<uint32_t>(colour),
                    1.0f);
}

void Direct3DRender::PresentTarget(RenderTarget* target)
{
    if (!target || !m_vertices) return;
    Flush(false);
    QuadRecord quad;
    const float width = static_cast<float>(target->textureWidth);
    const float height = static_cast<float>(target->textureHeight);
    const float corners[4][4] = {{0.0f, 0.0f, 0.0f, 0.0f},
                                 {width, 0.0f, 1.0f, 0.0f},
                                 {width, height, 1.0f, 1.0f},
                                 {0.0f, height, 0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i].x = corners[i][0];
        quad.vertices[i].y = corners[i][1];
        quad.vertices[i].colour = 0xFFFFFFFFu;
        quad.vertices[i].u = corners[i][2];
        quad.vertices[i].v = corners[i][3];
    }
    quad.texture = target->texture;
    m_device->SetTextureStageState(0, TextureStageState::MagFilter, TEXF_POINT);
    m_device->SetTextureStageState(0, TextureStageState::MinFilter, TEXF_POINT);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    DrawQuad(quad);
    Flush(false);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    m_device->SetTextureStageState(0, TextureStageState::MagFilter, TEXF_LINEAR);
    m_device->SetTextureStageState(0, TextureStageState::MinFilter, TEXF_LINEAR);
}

RenderTarget* Direct3DRender::CreateRenderTarget(int width, int height, bool withDepth)
{
    if (!m_device || width <= 0 || height <= 0) return nullptr;
    auto* target = new RenderTarget;
    target->width = width;
    target->height = height;
    if (!MakeTargetSurfaces(target, withDepth)) {
        tarnsel::printError("Direct3DRender::CreateRenderTarget - no %dx%d target", width, height);
        delete target;
        return nullptr;
    }
    LinkTarget(target);
    return target;
}

void Direct3DRender::DeleteRenderTarget(RenderTarget* target)
{
    if (!target || !UnlinkTarget(target)) return;
    if (target == m_currentTarget) {
        Flush(false);
        if (m_device && m_backBuffer) m_device->SetRenderTarget(m_backBuffer, m_depthSurface);
        m_currentTarget = nullptr;
        SetProjection(m_screenWidth, m_screenHeight);
    }
    FreeTargetSurfaces(target);
    delete target;
}

bool Direct3DRender::DrawPixels(const uint32_t* pixels, RenderTarget* target, int width, int height)
{
    if (!m_device || !pixels || !target || width <= 0 || height <= 0) return false;
    std::unique_ptr<Texture> texture;
    if (Failed(m_device->CreateTexture(width, height, 1, USAGE_NONE, Format::A8R8G8B8,
                                       Pool::Managed, texture))) {
        return false;
    }
    LockedRect locked;
    if (Failed(texture->LockRect(0, locked, nullptr))) return false;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch,
                    pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width) * 4u);
    }
    texture->UnlockRect(0);
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);

    SetWriteRGBA();
    // A frame already open (drawing into another destination) cannot take
    // the picture: it is not drawn rather than drawn there.
    const bool drawn = BeginFrame(target, true);
    if (drawn) {
        QuadRecord quad;
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float u = w / static_cast<float>(desc.width);
        const float v = h / static_cast<float>(desc.height);
        const float corners[4][4] = {
            {0.0f, 0.0f, 0.0f, 0.0f}, {w, 0.0f, u, 0.0f}, {w, h, u, v}, {0.0f, h, 0.0f, v}};
        for (int i = 0; i < 4; ++i) {
            quad.vertices[i].x = corners[i][0];
            quad.vertices[i].y = corners[i][1];
            quad.vertices[i].colour = 0xFFFFFFFFu;
            quad.vertices[i].u = corners[i][2];
            quad.vertices[i].v = corners[i][3];
        }
        quad.texture = texture->Handle();
        DrawQuad(quad);
        Flush(false);
        EndFrame();
    }
    SetWriteRGBABlend();
    return drawn;
}

void Direct3DRender::ApplyFlags(uint32_t flags)
{
    m_device->SetRenderState(RenderState::DestBlend,
                             (flags & QuadRecord::NORMAL_BLEND) ? BLEND_INVSRCALPHA : BLEND_ONE);
    m_device->SetRenderState(RenderState::ZWriteEnable, (flags & QuadRecord::DEPTH_WRITE) ? 1 : 0);
    m_device->SetTextureStageState(0, TextureStageState::ColorOp,
                                   (flags & QuadRecord::ADD_TEXTURE_COLOUR) ? TOP_ADD
                                                                            : TOP_MODULATE);
}

void Direct3DRender::ApplyWrap(bool wrap)
{
    const uint32_t address = wrap ? TADDRESS_WRAP : TADDRESS_CLAMP;
    m_device->SetTextureStageState(0, TextureStageState::AddressU, address);
    m_device->SetTextureStageState(0, TextureStageState::AddressV, address);
}

void Direct3DRender::ApplyTexture(uint32_t texture)
{
    m_device->SetTexture(0, texture ? m_device->TextureFromHandle(texture) : nullptr);
}

void Direct3DRender::ApplyColourTransform(const KrColorTransform& transform)
{
    const KrRGBA& offsets = transform.OffsetsAndAlpha();
    const bool hasOffsets = offsets.red != 0 || offsets.green != 0 || offsets.blue != 0;
    if (transform.IsIdentity() || !hasOffsets) {
        m_device->SetTextureStageState(1, TextureStageState::ColorOp, TOP_DISABLE);
        m_device->SetTextureStageState(1, TextureStageState::AlphaOp, TOP_DISABLE);
        return;
    }
    const uint32_t factor = static_cast<uint32_t>(255 - offsets.alpha) << 24 |
                            static_cast<uint32_t>(offsets.red) << 16 |
                            static_cast<uint32_t>(offsets.green) << 8 | offsets.blue;
    m_device->SetRenderState(RenderState::TextureFactor, factor);
    m_device->SetTextureStageState(1, TextureStageState::ColorOp, TOP_ADD);
    m_device->SetTextureStageState(1, TextureStageState::ColorArg1, TA_CURRENT);
    m_device->SetTextureStageState(1, TextureStageState::ColorArg2, TA_TFACTOR);
    // Adding the factor's alpha (255 minus the transform's) as well would
    // make the transparent parts of a faded picture show as a rectangle of
    // the offset colour; the alpha passes on as stage 0 made it.
    m_device->SetTextureStageState(1, TextureStageState::AlphaOp, TOP_SELECTARG1);
    m_device->SetTextureStageState(1, TextureStageState::AlphaArg1, TA_CURRENT);
}

void Direct3DRender::StartBatch(Mode mode, uint32_t flags, bool wrap,
                                const KrColorTransform& transform, uint32_t texture)
{
    const int limit = mode == Mode::Quads ? kMaxQuads : kMaxLines;
    const bool flagsDiffer = flags != m_flags;
    const bool wrapDiffers = wrap != m_wrap;
    const bool textureDiffers = texture != m_texture;
    const bool transformDiffers = transform != m_colourTransform;
    if (mode == m_mode && m_count < limit && !flagsDiffer && !wrapDiffers && !textureDiffers &&
        !transformDiffers) {
        return;
    }
    Flush(false);
    m_mode = mode;
    if (flagsDiffer) ApplyFlags(flags);
    if (wrapDiffers) ApplyWrap(wrap);
    if (textureDiffers) ApplyTexture(texture);
    if (transformDiffers) ApplyColourTransform(transform);
    m_flags = flags;
    m_wrap = wrap;
    m_texture = texture;
    m_colourTransform = transform;
}

void Direct3DRender::DrawQuad(const QuadRecord& quad)
{
    if (!m_vertices) return;
    StartBatch(Mode::Quads, quad.flags, quad.wrap, quad.colourTransform, quad.texture);
    std::memcpy(m_vertices + static_cast<std::size_t>(m_count) * 4u * kVertexBytes, quad.vertices,
                sizeof quad.vertices);
    ++m_count;
}

void Direct3DRender::AddLine(float x1, float y1, float x2, float y2, uint32_t colour)
{
    if (!m_vertices) return;
    StartBatch(Mode::Lines, QuadRecord::NORMAL_BLEND, false, KrColorTransform(), 0);
    QuadVertex ends[2];
    ends[0].x = x1;
    ends[0].y = y1;
    ends[0].colour = colour;
    ends[1].x = x2;
    ends[1].y = y2;
    ends[1].colour = colour;
    std::memcpy(m_vertices + static_cast<std::size_t>(m_count) * 2u * kVertexBytes, ends,
                sizeof ends);
    ++m_count;
}

void Direct3DRender::Flush(bool final)
{
    if (!m_vertices) return;
    m_vertexBuffer->Unlock();
    m_vertices = nullptr;
    if (m_count > 0) {
        if (m_mode == Mode::Lines)
            m_device->DrawPrimitive(PrimitiveType::LineList, 0, m_count);
        else
            m_device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, m_count * 4, 0,
                                           m_count * 2);
    }
    m_count = 0;
    if (final) return;
    void* data = nullptr;
    if (m_vertexBuffer->Lock(0, 0, &data) == Result::Ok) m_vertices = static_cast<uint8_t*>(data);
}

void Direct3DRender::SetWriteRGB()
{
    if (!m_device) return;
    Flush(false);
    m_device->SetRenderState(RenderState::ColorWriteEnable,
                             COLORWRITE_RED | COLORWRITE_GREEN | COLORWRITE_BLUE);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 0);
}

void Direct3DRender::SetWriteRGBA()
{
    if (!m_device) return;
    Flush(false);
    m_device->SetRenderState(RenderState::ColorWriteEnable, kAllChannels);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 0);
}

void Direct3DRender::SetWriteRGBABlend()
{
    if (!m_device) return;
    Flush(false);
    m_device->SetRenderState(RenderState::ColorWriteEnable, kAllChannels);
    m_device->SetRenderState(RenderState::AlphaBlendEnable, 1);
}
