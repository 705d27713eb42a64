#include "platform/d3d8/Device.h"

#include "platform/d3d8/DeviceCore.h"
#include "platform/d3d8/Matrix.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

namespace d3d8 {

namespace {

constexpr std::uint32_t kVertexFormat = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;
constexpr int kVertexBytes = 24;

std::uint32_t stateIndex(RenderState state)
{
    return static_cast<std::uint32_t>(state) & 0xFFu;
}

GLenum blendFactor(std::uint32_t blend)
{
    switch (blend) {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ONE;
    }
}

GLint combineSource(std::uint32_t argument)
{
    switch (argument) {
    case TA_DIFFUSE:
        return GL_PRIMARY_COLOR;
    case TA_TEXTURE:
        return GL_TEXTURE;
    case TA_TFACTOR:
        return GL_CONSTANT;
    default:
        return GL_PREVIOUS;
    }
}

// Sets one half (colour or alpha) of a unit's combiner to a stage operation.
void setCombiner(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, GLenum combine,
                 GLenum source0, GLenum source1, GLenum operand0, GLenum operand1, GLint operand)
{
    GLint function = GL_MODULATE;
    GLint first = combineSource(arg1);
    GLint second = combineSource(arg2);
    switch (op) {
    case TOP_SELECTARG1:
        function = GL_REPLACE;
        break;
    case TOP_SELECTARG2:
        function = GL_REPLACE;
        first = second;
        break;
    case TOP_ADD:
        function = GL_ADD;
        break;
    default:
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, combine, function);
    glTexEnvi(GL_TEXTURE_ENV, source0, first);
    glTexEnvi(GL_TEXTURE_ENV, source1, second);
    glTexEnvi(GL_TEXTURE_ENV, operand0, operand);
    glTexEnvi(GL_TEXTURE_ENV, operand1, operand);
}

}  // namespace

Device::Device(std::shared_ptr<DeviceCore> core, const PresentParameters& parameters)
    : m_core(std::move(core)),
      m_parameters(parameters)
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    MakePresentationSurfaces();
    ResetStates();
}

Device::~Device()
{
    {
        std::lock_guard<std::mutex> lock(m_core->lock);
        m_core->stream = nullptr;
        m_core->indices = nullptr;
    }
    m_backBuffer.reset();
    m_autoDepth.reset();
    glDeleteTextures(1, &m_white);
    m_core->bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
}

void Device::MakePresentationSurfaces()
{
    const int width = m_parameters.backBufferWidth;
    const int height = m_parameters.backBufferHeight;
    m_backBuffer = std::make_unique<Surface>(m_core, Surface::Kind::BackBuffer, width, height,
                                             m_parameters.backBufferFormat, nullptr, 0);
    m_autoDepth.reset();
    if (m_parameters.enableAutoDepthStencil) {
        m_autoDepth = std::make_unique<Surface>(m_core, Surface::Kind::AutoDepth, width, height,
                                                m_parameters.autoDepthStencilFormat, nullptr, 0);
    }
    m_colourTarget = m_backBuffer.get();
    m_targetTexture = 0;
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->depthTarget = m_autoDepth.get();
}

void Device::ResetStates()
{
    std::fill(std::begin(m_renderStates), std::end(m_renderStates), 0u);
    m_renderStates[stateIndex(RenderState::ZEnable)] = m_parameters.enableAutoDepthStencil ? 1 : 0;
    m_renderStates[stateIndex(RenderState::ZWriteEnable)] = 1;
    m_renderStates[stateIndex(RenderState::SrcBlend)] = BLEND_ONE;
    m_renderStates[stateIndex(RenderState::DestBlend)] = BLEND_ZERO;
    m_renderStates[stateIndex(RenderState::CullMode)] = CULL_CCW;
    m_renderStates[stateIndex(RenderState::Lighting)] = 1;
    m_renderStates[stateIndex(RenderState::TextureFactor)] = 0xFFFFFFFFu;
    m_renderStates[stateIndex(RenderState::ColorWriteEnable)] =
        COLORWRITE_RED | COLORWRITE_GREEN | COLORWRITE_BLUE | COLORWRITE_ALPHA;
    for (int stage = 0; stage < kStages; ++stage) {
        m_stages[stage] = Stage();
        m_stages[stage].colourOp = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
        m_stages[stage].alphaOp = stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    }
    MatrixIdentity(m_world);
    MatrixIdentity(m_view);
    MatrixIdentity(m_projection);
    m_stride = 0;
    m_baseVertex = 0;
    m_fvf = 0;
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->stream = nullptr;
    m_core->indices = nullptr;
}

Result Device::TestCooperativeLevel() const
{
    switch (m_state) {
    case State::Lost:
        return Result::DeviceLost;
    case State::NotReset:
        return Result::DeviceNotReset;
    default:
        return Result::Ok;
    }
}

Result Device::Reset(const PresentParameters& parameters)
{
    if (m_state == State::Lost) return Result::DeviceLost;
    if (DefaultPoolResources() != 0) return Result::InvalidCall;
    m_parameters = parameters;
    m_inScene = false;
    MakePresentationSurfaces();
    ResetStates();
    m_state = State::Operational;
    return Result::Ok;
}

Result Device::Present()
{
    if (m_state != State::Operational) return Result::DeviceLost;
    if (m_inScene) return Result::InvalidCall;
    SDL_GL_SwapBuffers();
    return Result::Ok;
}

Result Device::SetRenderTarget(Surface* colour, Surface* depth)
{
    if (!colour) return Result::InvalidCall;
    const bool screen = colour->GetKind() == Surface::Kind::BackBuffer;
    Texture* texture = colour->GetTexture();
    if (!screen && (!texture || !texture->IsRenderTarget())) return Result::InvalidCall;
    if (depth && (depth->GetKind() == Surface::Kind::BackBuffer ||
                  depth->GetKind() == Surface::Kind::TextureLevel ||
                  (screen && depth != m_autoDepth.get()) ||
                  (!screen && depth->GetKind() != Surface::Kind::Depth))) {
        return Result::InvalidCall;
    }
    if (depth && (depth->Width() < colour->Width() || depth->Height() < colour->Height()))
        return Result::InvalidCall;
    m_colourTarget = colour;
    m_targetTexture = texture ? texture->Handle() : 0;
    {
        std::lock_guard<std::mutex> lock(m_core->lock);
        m_core->depthTarget = depth;
    }
    if (texture) {
        const unsigned int framebuffer = texture->Framebuffer();
        if (framebuffer == 0) return Result::NotAvailable;
        m_core->bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
        m_core->framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                        GL_RENDERBUFFER_EXT, depth ? depth->Renderbuffer() : 0);
    }
    return Result::Ok;
}

Result Device::BeginScene()
{
    if (m_inScene) return Result::InvalidCall;
    m_inScene = true;
    return Result::Ok;
}

Result Device::EndScene()
{
    if (!m_inScene) return Result::InvalidCall;
    m_inScene = false;
    return Result::Ok;
}

Result Device::Clear(std::uint32_t flags, std::uint32_t colour, float z)
{
    if (m_state != State::Operational) return Result::Ok;
    if (!ApplyDestination()) return Result::Ok;
    GLbitfield mask = 0;
    if (flags & CLEAR_TARGET) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(static_cast<float>((colour >> 16) & 0xFFu) / 255.0f,
                     static_cast<float>((colour >> 8) & 0xFFu) / 255.0f,
                     static_cast<float>(colour & 0xFFu) / 255.0f,
                     static_cast<float>(colour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER) {
        std::lock_guard<std::mutex> lock(m_core->lock);
        if (!m_core->depthTarget) return Result::InvalidCall;
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glDisable(GL_SCISSOR_TEST);
    glClear(mask);
    return Result::Ok;
}

Result Device::CreateTexture(int width, int height, int levels, std::uint32_t usage, Format format,
                             Pool pool, std::unique_ptr<Texture>& out)
{
    if (width < 1 || height < 1 || levels > 1 || levels < 0 || format != Format::A8R8G8B8 ||
        ((usage & USAGE_RENDERTARGET) && pool != Pool::Default)) {
        return Result::InvalidCall;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return Result::OutOfVideoMemory;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return Result::OutOfVideoMemory;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    out = std::make_unique<Texture>(m_core, width, height, usage, format, pool, name);
    return Result::Ok;
}

Result Device::CreateDepthStencilSurface(int width, int height, Format format,
                                         std::unique_ptr<Surface>& out)
{
    if (width < 1 || height < 1 || format != Format::D16) return Result::InvalidCall;
    GLuint renderbuffer = 0;
    m_core->genRenderbuffers(1, &renderbuffer);
    if (renderbuffer == 0) return Result::OutOfVideoMemory;
    m_core->bindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffer);
    m_core->renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT16, width, height);
    out = std::make_unique<Surface>(m_core, Surface::Kind::Depth, width, height, format, nullptr,
                                    renderbuffer);
    return Result::Ok;
}

Result Device::CreateVertexBuffer(int bytes, std::uint32_t, std::uint32_t fvf,
                                  std::unique_ptr<VertexBuffer>& out)
{
    if (bytes < 1) return Result::InvalidCall;
    out = std::make_unique<VertexBuffer>(m_core, bytes, fvf);
    return Result::Ok;
}

Result Device::CreateIndexBuffer(int bytes, std::uint32_t, std::unique_ptr<IndexBuffer>& out)
{
    if (bytes < 2) return Result::InvalidCall;
    out = std::make_unique<IndexBuffer>(m_core, bytes);
    return Result::Ok;
}

Result Device::SetStreamSource(VertexBuffer* buffer, int stride)
{
    if (buffer && stride != kVertexBytes) return Result::InvalidCall;
    m_stride = stride;
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->stream = buffer;
    return Result::Ok;
}

Result Device::SetIndices(IndexBuffer* buffer, int baseVertex)
{
    if (baseVertex < 0) return Result::InvalidCall;
    m_baseVertex = baseVertex;
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->indices = buffer;
    return Result::Ok;
}

Result Device::SetVertexShader(std::uint32_t fvf)
{
    if (fvf != kVertexFormat) return Result::InvalidCall;
    m_fvf = fvf;
    return Result::Ok;
}

Result Device::SetRenderState(RenderState state, std::uint32_t value)
{
    m_renderStates[stateIndex(state)] = value;
    return Result::Ok;
}

Result Device::SetTextureStageState(int stage, TextureStageState state, std::uint32_t value)
{
    if (stage < 0 || stage >= kStages) return Result::InvalidCall;
    Stage& s = m_stages[stage];
    switch (state) {
    case TextureStageState::ColorOp:
        s.colourOp = value;
        break;
    case TextureStageState::ColorArg1:
        s.colourArg1 = value;
        break;
    case TextureStageState::ColorArg2:
        s.colourArg2 = value;
        break;
    case TextureStageState::AlphaOp:
        s.alphaOp = value;
        break;
    case TextureStageState::AlphaArg1:
        s.alphaArg1 = value;
        break;
    case TextureStageState::AlphaArg2:
        s.alphaArg2 = value;
        break;
    case TextureStageState::AddressU:
        s.addressU = value;
        break;
    case TextureStageState::AddressV:
        s.addressV = value;
        break;
    case TextureStageState::MagFilter:
        s.magFilter = value;
        break;
    case TextureStageState::MinFilter:
        s.minFilter = value;
        break;
    case TextureStageState::MipFilter:
        s.mipFilter = value;
        break;
    }
    return Result::Ok;
}

Result Device::SetTexture(int stage, Texture* texture)
{
    if (stage < 0 || stage >= kStages) return Result::InvalidCall;
    m_stages[stage].texture = texture ? texture->Handle() : 0;
    return Result::Ok;
}

Result Device::SetTransform(TransformState state, const Matrix& matrix)
{
    switch (state) {
    case TransformState::World:
        m_world = matrix;
        break;
    case TransformState::View:
        m_view = matrix;
        break;
    case TransformState::Projection:
        m_projection = matrix;
        break;
    }
    return Result::Ok;
}

Texture* Device::TextureFromHandle(unsigned int handle) const
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    const auto found = m_core->textures.find(handle);
    return found == m_core->textures.end() ? nullptr : found->second;
}

void Device::SimulateLoss()
{
    m_state = State::Lost;
}

void Device::SimulateRestorable()
{
    if (m_state == State::Lost) m_state = State::NotReset;
}

int Device::DefaultPoolResources() const
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    return m_core->defaultPoolResources;
}

bool Device::ApplyDestination()
{
    int width = m_colourTarget->Width();
    int height = m_colourTarget->Height();
    bool toTexture = false;
    if (m_colourTarget->GetKind() == Surface::Kind::BackBuffer) {
        m_core->bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    } else {
        Texture* texture = TextureFromHandle(m_targetTexture);
        if (!texture) return false;
        m_core->bindFramebuffer(GL_FRAMEBUFFER_EXT, texture->Framebuffer());
        toTexture = true;
    }
    glViewport(0, 0, width, height);

    // Direct3D puts pixel centres on whole coordinates, OpenGL half a pixel
    // further right and down; and a texture's row 0 is its top, which
    // OpenGL draws at the bottom of a framebuffer. Both are corrected after
    // the device's own projection.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (toTexture) glScalef(1.0f, -1.0f, 1.0f);
    glTranslatef(1.0f / static_cast<float>(width), -1.0f / static_cast<float>(height), 0.0f);
    glMultMatrixf(&m_projection.m[0][0]);
    Matrix worldView;
    MatrixMultiply(worldView, m_world, m_view);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&worldView.m[0][0]);
    return true;
}

void Device::ApplyState()
{
    const auto state = [this](RenderState which) { return m_renderStates[stateIndex(which)]; };
    if (state(RenderState::AlphaBlendEnable)) {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor(state(RenderState::SrcBlend)),
                    blendFactor(state(RenderState::DestBlend)));
    } else {
        glDisable(GL_BLEND);
    }
    const std::uint32_t write = state(RenderState::ColorWriteEnable);
    glColorMask((write & COLORWRITE_RED) != 0, (write & COLORWRITE_GREEN) != 0,
                (write & COLORWRITE_BLUE) != 0, (write & COLORWRITE_ALPHA) != 0);
    bool hasDepth = false;
    {
        std::lock_guard<std::mutex> lock(m_core->lock);
        hasDepth = m_core->depthTarget != nullptr;
    }
    if (state(RenderState::ZEnable) && hasDepth) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(state(RenderState::ZWriteEnable) && hasDepth ? GL_TRUE : GL_FALSE);
    // Quads come clockwise on the screen, which Direct3D's default culling
    // keeps; the flip into textures turns them round, so faces are culled
    // only by what the device was asked, never by OpenGL's winding.
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glShadeModel(GL_SMOOTH);
    for (int plane = 0; plane < 4; ++plane) glDisable(GL_CLIP_PLANE0 + plane);
    for (int stage = kStages - 1; stage >= 0; --stage) ApplyStage(stage);
}

void Device::ApplyStage(int stage)
{
    const Stage& s = m_stages[stage];
    glActiveTexture(GL_TEXTURE0 + stage);
    Texture* texture = stage == 0 ? TextureFromHandle(s.texture) : nullptr;
    // Stage 0 without a texture passes the vertex colour on; stage 1 always
    // combines with what came before.
    const bool active = s.colourOp != TOP_DISABLE && (stage > 0 || texture);
    if (!active) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->Handle() : m_white);
    if (texture) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        s.magFilter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        s.minFilter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                        s.addressU == TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                        s.addressV == TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    }
    const std::uint32_t factor = m_renderStates[stateIndex(RenderState::TextureFactor)];
    const GLfloat constant[4] = {static_cast<float>((factor >> 16) & 0xFFu) / 255.0f,
                                 static_cast<float>((factor >> 8) & 0xFFu) / 255.0f,
                                 static_cast<float>(factor & 0xFFu) / 255.0f,
                                 static_cast<float>(factor >> 24) / 255.0f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    setCombiner(s.colourOp, s.colourArg1, s.colourArg2, GL_COMBINE_RGB, GL_SOURCE0_RGB,
                GL_SOURCE1_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_SRC_COLOR);
    // A disabled alpha operation passes the alpha on unchanged.
    const std::uint32_t alphaOp = s.alphaOp == TOP_DISABLE ? TOP_SELECTARG1 : s.alphaOp;
    const std::uint32_t alphaArg1 = s.alphaOp == TOP_DISABLE ? TA_CURRENT : s.alphaArg1;
    setCombiner(alphaOp, alphaArg1, s.alphaArg2, GL_COMBINE_ALPHA, GL_SOURCE0_ALPHA,
                GL_SOURCE1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

Result Device::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount)
{
    if (type != PrimitiveType::LineList) return Result::InvalidCall;
    return Draw(type, primitiveCount, startVertex, primitiveCount * 2, nullptr, 0);
}

Result Device::DrawIndexedPrimitive(PrimitiveType type, int minIndex, int vertexCount,
                                    int startIndex, int primitiveCount)
{
    if (type != PrimitiveType::TriangleList || startIndex < 0 || primitiveCount < 0)
        return Result::InvalidCall;
    IndexBuffer* indices = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_core->lock);
        indices = m_core->indices;
    }
    if (!indices || indices->IsLocked()) return Result::InvalidCall;
    const long long lastIndex = static_cast<long long>(startIndex) + primitiveCount * 3LL;
    if (lastIndex * 2 > indices->Size()) return Result::InvalidCall;
    const auto* first = reinterpret_cast<const std::uint16_t*>(indices->Data()) + startIndex;
    for (int i = 0; i < primitiveCount * 3; ++i) {
        if (first[i] < minIndex || first[i] >= minIndex + vertexCount) return Result::InvalidCall;
    }
    return Draw(type, primitiveCount, m_baseVertex + minIndex, vertexCount, first, m_baseVertex);
}

Result Device::Draw(PrimitiveType type, int primitiveCount, int firstVertex, int vertexCount,
                    const std::uint16_t* indices, int baseVertex)
{
    if (!m_inScene || m_fvf != kVertexFormat || primitiveCount < 0 || firstVertex < 0)
        return Result::InvalidCall;
    VertexBuffer* stream = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_core->lock);
        stream = m_core->stream;
    }
    if (!stream || stream->IsLocked()) return Result::InvalidCall;
    const long long endByte = (static_cast<long long>(firstVertex) + vertexCount) * kVertexBytes;
    if (endByte > stream->Size()) return Result::InvalidCall;
    // A lost device takes draws without drawing.
    if (m_state != State::Operational || primitiveCount == 0) return Result::Ok;
    if (!ApplyDestination()) return Result::Ok;
    ApplyState();

    // Direct3D colours are 0xAARRGGBB words; OpenGL reads bytes red, green,
    // blue, alpha.
    const int endVertex = firstVertex + vertexCount;
    m_scratch.assign(stream->Data(),
                     stream->Data() + static_cast<std::size_t>(endVertex) * kVertexBytes);
    for (int v = firstVertex; v < endVertex; ++v) {
        std::uint8_t* colour = &m_scratch[static_cast<std::size_t>(v) * kVertexBytes + 12];
        std::uint32_t word = 0;
        std::memcpy(&word, colour, 4);
        colour[0] = static_cast<std::uint8_t>(word >> 16);
        colour[1] = static_cast<std::uint8_t>(word >> 8);
        colour[2] = static_cast<std::uint8_t>(word);
        colour[3] = static_cast<std::uint8_t>(word >> 24);
    }
    const std::uint8_t* base =
        m_scratch.data() + static_cast<std::size_t>(baseVertex) * kVertexBytes;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, kVertexBytes, base);
    glColorPointer(4, GL_UNSIGNED_BYTE, kVertexBytes, base + 12);
    glTexCoordPointer(2, GL_FLOAT, kVertexBytes, base + 16);
    if (indices) {
        glDrawElements(GL_TRIANGLES, primitiveCount * 3, GL_UNSIGNED_SHORT, indices);
    } else {
        glDrawArrays(GL_LINES, firstVertex - baseVertex, primitiveCount * 2);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    m_drawCalls.push_back(DrawCall{type, primitiveCount});
    return Result::Ok;
}

}  // namespace d3d8
