#include "engine/render/Direct3DRender.h"
#include "engine/render/QuadRecord.h"
#include "engine/render/RenderTarget.h"
#include "platform/d3d8/Device.h"
#include "tests/support/RenderWindowTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using DrawCall = d3d8::Device::DrawCall;
using d3d8::PrimitiveType;

class Direct3DRenderTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render_ = std::make_unique<Direct3DRender>();
        ASSERT_TRUE(render_->SetUp(kHeight, 4, kWidth, true));
        device_ = render_->GetDevice();
        ASSERT_NE(device_, nullptr);
        device_->ClearDrawCalls();
    }

    void TearDown() override
    {
        textures_.clear();
        render_.reset();
        RenderWindowTest::TearDown();
    }

    // A managed 2 x 2 texture of one colour (0xAARRGGBB); its handle.
    unsigned int makeTexture(std::uint32_t colour)
    {
        std::unique_ptr<d3d8::Texture> texture;
        EXPECT_EQ(device_->CreateTexture(2, 2, 1, d3d8::USAGE_NONE, d3d8::Format::A8R8G8B8,
                                         d3d8::Pool::Managed, texture),
                  d3d8::Result::Ok);
        d3d8::LockedRect locked;
        EXPECT_EQ(texture->LockRect(0, locked, nullptr), d3d8::Result::Ok);
        for (int y = 0; y < 2; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) +
                                                         y * locked.pitch);
            row[0] = row[1] = colour;
        }
        texture->UnlockRect(0);
        textures_.push_back(std::move(texture));
        return textures_.back()->Handle();
    }

    static QuadRecord quad(float left, float top, float right, float bottom, unsigned int texture)
    {
        QuadRecord record;
        const float corners[4][4] = {{left, top, 0.0f, 0.0f},
                                     {right, top, 1.0f, 0.0f},
                                     {right, bottom, 1.0f, 1.0f},
                                     {left, bottom, 0.0f, 1.0f}};
        for (int i = 0; i < 4; ++i) {
            record.vertices[i].x = corners[i][0];
            record.vertices[i].y = corners[i][1];
            record.vertices[i].colour = 0xFFFFFFFFu;
            record.vertices[i].u = corners[i][2];
            record.vertices[i].v = corners[i][3];
        }
        record.texture = texture;
        return record;
    }

    static std::string describe(const std::vector<DrawCall>& calls)
    {
        std::string text;
        for (const DrawCall& call : calls) {
            text += (call.type == PrimitiveType::LineList ? "lines " : "triangles ") +
                    std::to_string(call.primitives) + "; ";
        }
        return text;
    }

    std::unique_ptr<Direct3DRender> render_;
    d3d8::Device* device_ = nullptr;
    std::vector<std::unique_ptr<d3d8::Texture>> textures_;
};

TEST_F(Direct3DRenderTest, QuadsAndLinesBatchUntilTheStateChangesOrTheBufferIsFull)
{
    const unsigned int red = makeTexture(0xFFFF0000u);
    const unsigned int green = makeTexture(0xFF00FF00u);
    struct Case {
        std::string name;
        // What each frame draws.
        void (*draw)(Direct3DRender&, unsigned int, unsigned int);
        std::vector<DrawCall> expected;
    };
    const Case cases[] = {
        {"1001 quads of one texture",
         [](Direct3DRender& r, unsigned int a, unsigned int) {
             for (int i = 0; i < 1001; ++i) r.DrawQuad(quad(0, 0, 4, 4, a));
         },
         {{PrimitiveType::TriangleList, 2000}, {PrimitiveType::TriangleList, 2}}},
        {"textures alternating",
         [](Direct3DRender& r, unsigned int a, unsigned int b) {
             for (int i = 0; i < 4; ++i) r.DrawQuad(quad(0, 0, 4, 4, i % 2 ? b : a));
         },
         {{PrimitiveType::TriangleList, 2},
          {PrimitiveType::TriangleList, 2},
          {PrimitiveType::TriangleList, 2},
          {PrimitiveType::TriangleList, 2}}},
        {"a change of blending or wrap",
         [](Direct3DRender& r, unsigned int a, unsigned int) {
             QuadRecord record = quad(0, 0, 4, 4, a);
             r.DrawQuad(record);
             r.DrawQuad(record);
             record.flags = 0;
             r.DrawQuad(record);
             record.wrap = true;
             r.DrawQuad(record);
             r.DrawQuad(record);
         },
         {{PrimitiveType::TriangleList, 4},
          {PrimitiveType::TriangleList, 2},
          {PrimitiveType::TriangleList, 4}}},
        {"a colour transform",
         [](Direct3DRender& r, unsigned int a, unsigned int) {
             QuadRecord record = quad(0, 0, 4, 4, a);
             r.DrawQuad(record);
             record.colourTransform.SetAlpha(128);
             r.DrawQuad(record);
             r.DrawQuad(record);
         },
         {{PrimitiveType::TriangleList, 2}, {PrimitiveType::TriangleList, 4}}},
        {"2001 lines, then a quad",
         [](Direct3DRender& r, unsigned int a, unsigned int) {
             for (int i = 0; i < 2001; ++i) r.AddLine(0, 0, 10, 10, 0xFFFFFFFFu);
             r.DrawQuad(quad(0, 0, 4, 4, a));
         },
         {{PrimitiveType::LineList, 2000},
          {PrimitiveType::LineList, 1},
          {PrimitiveType::TriangleList, 2}}},
        {"nothing", [](Direct3DRender&, unsigned int, unsigned int) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->ClearDrawCalls();
        ASSERT_TRUE(render_->BeginFrame(nullptr, false));
        c.draw(*render_, red, green);
        render_->EndFrame();
        const std::vector<DrawCall>& calls = device_->DrawCalls();
        ASSERT_EQ(calls.size(), c.expected.size()) << describe(calls);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].type, c.expected[i].type) << describe(calls);
            EXPECT_EQ(calls[i].primitives, c.expected[i].primitives) << describe(calls);
        }
    }
}

TEST_F(Direct3DRenderTest, DrawingOutsideAFrameIsIgnored)
{
    const unsigned int red = makeTexture(0xFFFF0000u);
    render_->DrawQuad(quad(0, 0, 4, 4, red));
    render_->AddLine(0, 0, 4, 4, 0xFFFFFFFFu);
    render_->Flush(false);
    render_->EndFrame();
    EXPECT_TRUE(device_->DrawCalls().empty());
    // A frame cannot open inside another.
    ASSERT_TRUE(render_->BeginFrame(nullptr, false));
    EXPECT_FALSE(render_->BeginFrame(nullptr, false));
    render_->EndFrame();
}

TEST_F(Direct3DRenderTest, ALostDeviceSkipsFramesUntilItIsResetWithItsTargetsEmpty)
{
    RenderTarget* target = render_->CreateRenderTarget(100, 50, true);
    ASSERT_NE(target, nullptr);
    target->pixelsUploaded = true;
    const int resources = device_->DefaultPoolResources();
    const unsigned int red = makeTexture(0xFFFF0000u);

    device_->SimulateLoss();
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(render_->BeginFrame(nullptr, false));
        // The engine goes on with the frame's calls: harmless.
        render_->Clear(0);
        render_->DrawQuad(quad(0, 0, 4, 4, red));
        render_->PresentTarget(target);
        render_->EndFrame();
    }
    EXPECT_TRUE(device_->DrawCalls().empty());

    device_->SimulateRestorable();
    ASSERT_TRUE(render_->BeginFrame(target, false));
    render_->DrawQuad(quad(0, 0, 4, 4, red));
    render_->EndFrame();
    EXPECT_EQ(device_->TestCooperativeLevel(), d3d8::Result::Ok);
    ASSERT_EQ(device_->DrawCalls().size(), 1u);
    EXPECT_EQ(device_->DefaultPoolResources(), resources);
    EXPECT_NE(target->colourTexture, nullptr);
    EXPECT_NE(target->depthSurface, nullptr);
    EXPECT_EQ(device_->TextureFromHandle(target->texture), target->colourTexture);
    EXPECT_FALSE(target->pixelsUploaded);
    EXPECT_EQ(target->textureWidth, 100);
    EXPECT_EQ(target->textureHeight, 50);
}

// The open frame writes its quads into the locked vertex buffer, which a
// reset frees and makes anew: the device waits for the frame to end.
TEST_F(Direct3DRenderTest, ADeviceLostInsideAFrameIsResetOnlyOnceTheFrameHasEnded)
{
    const unsigned int red = makeTexture(0xFFFF0000u);
    ASSERT_TRUE(render_->BeginFrame(nullptr, false));
    device_->SimulateLoss();
    device_->SimulateRestorable();
    EXPECT_FALSE(render_->BeginFrame(nullptr, false));
    EXPECT_EQ(device_->TestCooperativeLevel(), d3d8::Result::DeviceNotReset);
    for (int i = 0; i < 3; ++i) render_->DrawQuad(quad(0, 0, 4, 4, red));
    render_->EndFrame();
    EXPECT_TRUE(device_->DrawCalls().empty()) << describe(device_->DrawCalls());

    ASSERT_TRUE(render_->BeginFrame(nullptr, false));
    EXPECT_EQ(device_->TestCooperativeLevel(), d3d8::Result::Ok);
    render_->Clear(static_cast<int>(0xFF000000u));
    render_->DrawQuad(quad(10, 10, 20, 20, red));
    render_->Flush(false);
    EXPECT_TRUE(isRGB(screenPixel(15, 15), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(25, 15), 0, 0, 0));
    render_->EndFrame();
}

TEST_F(Direct3DRenderTest, ResetDeviceWaitsForTheOpenFrame)
{
    const unsigned int red = makeTexture(0xFFFF0000u);
    ASSERT_TRUE(render_->BeginFrame(nullptr, false));
    render_->Clear(static_cast<int>(0xFF000000u));
    render_->DrawQuad(quad(10, 10, 20, 20, red));
    EXPECT_FALSE(render_->ResetDevice());
    render_->DrawQuad(quad(30, 10, 40, 20, red));
    render_->Flush(false);
    EXPECT_TRUE(isRGB(screenPixel(15, 15), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(35, 15), 255, 0, 0));
    render_->EndFrame();
    ASSERT_EQ(device_->DrawCalls().size(), 1u) << describe(device_->DrawCalls());
    EXPECT_EQ(device_->DrawCalls()[0].primitives, 4);

    EXPECT_TRUE(render_->ResetDevice());
    EXPECT_TRUE(render_->BeginFrame(nullptr, false));
    render_->EndFrame();
}

TEST_F(Direct3DRenderTest, ResetNeedsEveryDefaultPoolResourceReleased)
{
    std::unique_ptr<d3d8::Texture> held;
    ASSERT_EQ(device_->CreateTexture(8, 8, 1, d3d8::USAGE_RENDERTARGET, d3d8::Format::A8R8G8B8,
                                     d3d8::Pool::Default, held),
              d3d8::Result::Ok);
    device_->SimulateLoss();
    device_->SimulateRestorable();
    // The renderer frees its own resources; one held elsewhere keeps the
    // device from resetting, and the frame is skipped.
    EXPECT_FALSE(render_->BeginFrame(nullptr, false));
    held.reset();
    EXPECT_TRUE(render_->BeginFrame(nullptr, false));
    render_->EndFrame();
}

TEST_F(Direct3DRenderTest, ATargetHoldsWhatWasDrawnTopRowFirst)
{
    RenderTarget* target = render_->CreateRenderTarget(100, 50, false);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width, 100);
    EXPECT_EQ(target->height, 50);
    const unsigned int red = makeTexture(0xFFFF0000u);

    ASSERT_TRUE(render_->BeginFrame(target, true));
    render_->Clear(static_cast<int>(0xFF0000FFu));
    render_->DrawQuad(quad(10, 5, 30, 15, red));
    render_->EndFrame();

    ASSERT_TRUE(render_->BeginFrame(nullptr, true));
    render_->Clear(static_cast<int>(0xFF00FF00u));
    render_->PresentTarget(target);
    render_->Flush(false);
    EXPECT_TRUE(isRGB(screenPixel(20, 10), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(10, 5), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(9, 5), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(30, 10), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(20, 40), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(99, 49), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(100, 10), 0, 255, 0));
    EXPECT_TRUE(isRGB(screenPixel(20, 50), 0, 255, 0));
    render_->EndFrame();

    render_->DeleteRenderTarget(target);
    render_->DeleteRenderTarget(target);
}

TEST_F(Direct3DRenderTest, DrawPixelsPutsAPictureIntoATarget)
{
    RenderTarget* target = render_->CreateRenderTarget(4, 2, false);
    ASSERT_NE(target, nullptr);
    const std::vector<std::uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu,
                                               0xFF000000u, 0xFF808080u, 0xFFFFFF00u, 0xFF00FFFFu};
    render_->DrawPixels(pixels.data(), target, 4, 2);

    ASSERT_TRUE(render_->BeginFrame(nullptr, true));
    render_->Clear(0);
    render_->PresentTarget(target);
    render_->Flush(false);
    const int expected[8][3] = {{255, 0, 0}, {0, 255, 0},     {0, 0, 255},   {255, 255, 255},
                                {0, 0, 0},   {128, 128, 128}, {255, 255, 0}, {0, 255, 255}};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(
            isRGB(screenPixel(i % 4, i / 4), expected[i][0], expected[i][1], expected[i][2]))
            << "pixel " << i;
    render_->EndFrame();
}

TEST_F(Direct3DRenderTest, PixelFormatsRankByTheirColourBits)
{
    using d3d8::Format;
    const std::pair<Format, int> cases[] = {
        {Format::A8R8G8B8, 5}, {Format::X8R8G8B8, 4}, {Format::A1R5G5B5, 3}, {Format::X1R5G5B5, 2},
        {Format::R5G6B5, 1},   {Format::D16, 0},      {Format::Unknown, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Direct3DRender::pixelFormatFromD3DFormat(c.first), c.second)
            << static_cast<int>(c.first);
}

}  // namespace
