#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/render/KrHWTexture.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"
#include "engine/render/Direct3DRender.h"
#include "engine/render/OpenGLRender.h"
#include "engine/render/RenderTarget.h"
#include "platform/d3d8/Device.h"
#include "tests/support/RenderWindowTest.h"
#include "tools/vaultwriter/ByteWriter.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;

std::uint32_t word(const KrRGBA& p) { return Pixel(p.red, p.green, p.blue, p.alpha); }

bool readStore(KrPixelStore& store, const std::string& bytes, std::string* error = nullptr)
{
    KrStream stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const bool ok = store.Read(stream);
    if (error) *error = stream.Error();
    return ok && !stream.Failed() && stream.Remaining() == 0;
}

vaultwriter::Picture testPicture()
{
    vaultwriter::Picture picture(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.Set(x, y, Pixel(std::uint8_t(10 + x), std::uint8_t(20 + y), 30, std::uint8_t(x * 60)));
    return picture;
}

TEST(KrPixelStoreReadTest, ReadsWithAndWithoutAlpha)
{
    const vaultwriter::Picture picture = testPicture();
    for (bool alpha : {true, false}) {
        std::string bytes;
        vaultwriter::EncodePixelStore(picture, alpha, bytes);
        KrPixelStore store;
        ASSERT_TRUE(readStore(store, bytes));
        EXPECT_EQ(store.HasAlpha(), alpha);
        EXPECT_EQ(store.PixelCount(), 8u);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const std::uint32_t expected = alpha ? picture.At(x, y) : (picture.At(x, y) | 0xFF000000u);
                EXPECT_EQ(word(*store.PixelAt(x, y)), expected) << x << ", " << y << " alpha " << alpha;
            }
        }
    }
}

TEST(KrPixelStoreReadTest, PixelsComeFromTheLoadPoolWhenItCanServeThem)
{
    std::string bytes;
    vaultwriter::EncodePixelStore(testPicture(), true, bytes);
    for (std::uint64_t units : {8u, 7u}) {
        KrLoadPools pools;
        pools.Create(units, 0, 0, 1u << 20);
        KrLoadPools::Scope scope(&pools);
        KrPixelStore store;
        ASSERT_TRUE(readStore(store, bytes));
        EXPECT_EQ((store.Flags() & KrPixelStore::POOL_PIXELS) != 0, units == 8u);
        EXPECT_EQ(pools.HeapFallbacks(), units == 8u ? 0u : 1u);
        EXPECT_EQ(word(*store.PixelAt(3, 1)), Pixel(13, 21, 30, 180));
    }
}

// Damaged records fail the stream with a reason, allocate nothing they could
// not fill, and leave the store empty.
TEST(KrPixelStoreReadTest, RefusesDamagedRecords)
{
    struct Case {
        const char* name;
        std::uint32_t flags, width, height;
        std::size_t pixelBytes;
    };
    for (const Case& c : {Case{"short", 1, 4, 2, 31}, Case{"huge", 1, 0x7FFFFFFF, 0x7FFFFFFF, 16},
                          Case{"beyond int", 0, 0x80000000u, 1, 16}, Case{"no header", 0, 0, 0, 0},
                          Case{"wider than a picture", 0, 8193, 1, 8193 * 3},
                          Case{"more pixels than a picture", 0, 4097, 4097, 4097 * 4097 * 3}}) {
        vaultwriter::ByteWriter out;
        if (c.width || c.height) {
            out.LE32(c.flags);
            out.LE32(c.width);
            out.LE32(c.height);
        } else {
            out.LE32(c.flags);
        }
        out.Bytes(std::string(c.pixelBytes, '\x7f'));
        KrPixelStore store;
        std::string error;
        EXPECT_FALSE(readStore(store, out.Data(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(store.Pixels(), nullptr) << c.name;
    }
}

// Bits 1 and 2 of the flags mark pool and borrowed memory, which the store
// never frees: taken from a file they would leak the pixels.
TEST(KrPixelStoreReadTest, KeepsOnlyTheAlphaBitOfTheFile)
{
    for (std::uint32_t flags : {0x0u, 0x1u, 0x6u, 0x7u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        const bool alpha = (flags & 1u) != 0;
        vaultwriter::ByteWriter out;
        out.LE32(flags);
        out.LE32(2);
        out.LE32(1);
        out.Bytes(std::string(alpha ? 8 : 6, '\x40'));
        KrPixelStore store;
        ASSERT_TRUE(readStore(store, out.Data())) << std::hex << flags;
        EXPECT_EQ(store.Flags(), alpha ? int(KrPixelStore::ALPHA) : 0) << std::hex << flags;
        EXPECT_EQ(word(*store.PixelAt(1, 0)), alpha ? 0x40404040u : 0xFF404040u);
    }
}

TEST(KrPixelStoreTest, BoundsRoundThePositionAndScaledSize)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 2, true, 0));
    struct Case {
        float x, y, scaleX, scaleY;
        KrRect expected;
    };
    for (const Case& c : {Case{10.4f, 3.6f, 1.0f, 1.0f, KrRect(10, 4, 13, 5)},
                          Case{0.0f, 0.0f, 2.0f, 0.5f, KrRect(0, 0, 7, 0)},
                          Case{5.0f, 5.0f, 0.3f, 0.3f, KrRect(5, 5, 5, 5)}}) {
        KrTransform t;
        t.x = c.x;
        t.y = c.y;
        t.scaleX = c.scaleX;
        t.scaleY = c.scaleY;
        t.SetRotZ(1.0f);  // rotation does not enter
        EXPECT_EQ(store.Bounds(t), c.expected);
    }
}

// A node may be placed and scaled anywhere by its file or a script: a store
// with an edge beyond int has no bounds, one with its edges inside keeps them.
TEST(KrPixelStoreTest, BoundsBeyondIntAreEmpty)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 2, true, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        float x, y, scaleX, scaleY;
        KrRect expected;
    };
    for (const Case& c :
         {Case{6741106767238325192.0f, 190.0f, 1.0f, 1.0f, KrRect()},
          Case{-6741106767238325192.0f, 190.0f, 1.0f, 1.0f, KrRect()},
          Case{10.0f, -3.0e9f, 1.0f, 1.0f, KrRect()},
          Case{2147483648.0f, 0.0f, 1.0f, 1.0f, KrRect()},
          Case{0.0f, 0.0f, 1.0e30f, 1.0f, KrRect()}, Case{0.0f, 0.0f, 1.0f, -1.0e30f, KrRect()},
          Case{nan, 0.0f, 1.0f, 1.0f, KrRect()}, Case{0.0f, 0.0f, infinity, 1.0f, KrRect()},
          Case{2.0e9f, -2.0e9f, 64.0f, 64.0f,
               KrRect(2000000000, -2000000000, 2000000255, -1999999873)},
          Case{-2147483648.0f, 0.0f, 64.0f, 1.0f, KrRect(-2147483647 - 1, 0, -2147483393, 1)}}) {
        KrTransform t;
        t.x = c.x;
        t.y = c.y;
        t.scaleX = c.scaleX;
        t.scaleY = c.scaleY;
        EXPECT_EQ(store.Bounds(t), c.expected)
            << c.x << ", " << c.y << " scaled " << c.scaleX << ", " << c.scaleY;
    }
}

TEST(KrPixelStoreTest, CreateStartsTransparentWithAlphaOpaqueWithout)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(3, 2, true, 0));
    EXPECT_EQ(word(*store.PixelAt(2, 1)), 0u);
    ASSERT_TRUE(store.Create(3, 2, false, 0));
    EXPECT_EQ(word(*store.PixelAt(2, 1)), 0xFF000000u);
    EXPECT_EQ(store.PixelAt(3, 0), nullptr);
    EXPECT_FALSE(store.Create(0, 2, true, 0));
    EXPECT_EQ(store.Pixels(), nullptr);
}

// A damaged file or a scale cache of an absurd factor can ask for any size:
// no store is made beyond the picture bound, one at the bound is.
TEST(KrPixelStoreTest, CreateKeepsToThePictureBound)
{
    struct Case {
        int width, height;
        bool made;
    };
    for (const Case& c : {Case{8193, 1, false}, Case{1, 8193, false}, Case{4097, 4096, false},
                          Case{0x7FFFFFFF, 0x7FFFFFFF, false}, Case{8192, 2048, true}, Case{1, 8192, true}}) {
        KrPixelStore store;
        EXPECT_EQ(store.Create(c.width, c.height, true, 0), c.made) << c.width << "x" << c.height;
        EXPECT_EQ(store.Pixels() != nullptr, c.made) << c.width << "x" << c.height;
        EXPECT_EQ(store.Width(), c.made ? c.width : 0);
    }
}

// A software target of w x h pixels, starting transparent black.
struct SoftTarget {
    std::vector<KrRGBA> pixels;
    std::unique_ptr<KrPaintInfo> paint;
    SoftTarget(int w, int h) : pixels(static_cast<std::size_t>(w) * h, KrRGBA(0, 0, 0, 0))
    {
        paint = KrPaintInfo::FromPixels(w, h, pixels.data());
    }
    std::uint32_t At(int x, int y) const { return word(pixels[static_cast<std::size_t>(y) * paint->Width() + x]); }
};

TEST(KrPixelStoreDrawTest, UnscaledDrawWritesOnlyTheClippedPart)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 4, false, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) store.SetPixel(x, y, KrRGBA(x * 50, y * 50, 9, 255));
    SoftTarget target(8, 8);
    ASSERT_NE(target.paint, nullptr);
    KrTransform t;
    t.x = 2;
    t.y = 1;
    store.Draw(t, target.paint.get(), KrColorTransform(), KrRect(0, 0, 3, 7), 1);
    EXPECT_EQ(target.At(2, 1), Pixel(0, 0, 9));
    EXPECT_EQ(target.At(3, 4), Pixel(50, 150, 9));
    EXPECT_EQ(target.At(4, 1), 0u);  // right of the clip
    EXPECT_EQ(target.At(1, 1), 0u);  // left of the store
    EXPECT_EQ(target.At(2, 5), 0u);  // below it
}

// Shrinking to half or less averages each block over its visible pixels
// only: two opaque pixels and two transparent ones give the opaque average
// at full alpha, a block without visible pixels gives nothing.
TEST(KrPixelStoreDrawTest, BoxFilterAveragesOnlyVisiblePixels)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 2, true, 0));
    store.SetPixel(0, 0, KrRGBA(200, 100, 0, 255));
    store.SetPixel(1, 1, KrRGBA(100, 50, 20, 255));
    SoftTarget target(2, 1);
    KrTransform t;
    t.scaleX = 0.5f;
    t.scaleY = 0.5f;
    store.Draw(t, target.paint.get(), KrColorTransform(), KrRect(0, 0, 1, 0), KrPixelStore::SMOOTH);
    EXPECT_EQ(target.At(0, 0), Pixel(150, 75, 10, 255));
    EXPECT_EQ(target.At(1, 0), 0u);
}

// Enlarging: nearest neighbour for quality 1; otherwise bilinear steps of
// (width - 1) / destination width, each product shifted down on its own.
TEST(KrPixelStoreDrawTest, EnlargingFilters)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(2, 1, false, 0));
    store.SetPixel(0, 0, KrRGBA(0, 0, 0, 255));
    store.SetPixel(1, 0, KrRGBA(200, 0, 0, 255));
    KrTransform t;
    t.scaleX = 2.0f;
    struct Case {
        int quality;
        int reds[4];
    };
    for (const Case& c : {Case{KrPixelStore::NEAREST, {0, 0, 200, 200}},
                          Case{KrPixelStore::SMOOTH, {0, 50, 100, 150}},
                          Case{KrPixelStore::BILINEAR, {0, 50, 100, 150}}}) {
        SoftTarget target(4, 1);
        store.Draw(t, target.paint.get(), KrColorTransform(), KrRect(0, 0, 3, 0), c.quality);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.pixels[x].red, c.reds[x]) << "quality " << c.quality << " at " << x;
    }
}

// Each filter over a 4 x 2 store of two equal rows with reds 0, 40, 80,
// 120: nearest steps through the source, the box filter averages each block,
// bilinear steps (width - 1) / destination width and weighs neighbours.
TEST(KrPixelStoreDrawTest, ScalingFilterTable)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 2, false, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) store.SetPixel(x, y, KrRGBA(std::uint8_t(40 * x), 7, 9, 255));
    struct Case {
        int quality;
        float scale;
        std::vector<int> reds;
    };
    for (const Case& c : {Case{KrPixelStore::NEAREST, 0.5f, {0, 80}},
                          Case{KrPixelStore::SMOOTH, 0.5f, {20, 100}},
                          Case{KrPixelStore::BILINEAR, 0.5f, {0, 60}},
                          Case{KrPixelStore::SMOOTH, 0.75f, {0, 40, 80}},
                          Case{KrPixelStore::NEAREST, 1.5f, {0, 0, 40, 40, 80, 120}}}) {
        SoftTarget target(8, 4);
        KrTransform t;
        t.scaleX = c.scale;
        t.scaleY = c.scale;
        store.Draw(t, target.paint.get(), KrColorTransform(), KrRect(0, 0, 7, 3), c.quality);
        const int width = static_cast<int>(c.reds.size());
        for (int x = 0; x < 8; ++x) {
            const KrRGBA& p = target.pixels[x];
            if (x < width) {
                EXPECT_EQ(p.red, c.reds[x]) << "quality " << c.quality << " scale " << c.scale << " at " << x;
                // Bilinear shifts each weighted product down on its own,
                // so a blend of two opaque pixels may lose one step.
                EXPECT_GE(p.alpha, 254) << "quality " << c.quality << " scale " << c.scale << " at " << x;
            } else {
                EXPECT_EQ(word(p), 0u) << "quality " << c.quality << " scale " << c.scale << " beyond, at " << x;
            }
        }
    }
}

class KrPixelStoreGLTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render_.SetUp(4, kWidth, kHeight, true);
        paint_ = std::make_unique<KrPaintInfo>(screen_);
        ASSERT_EQ(paint_->GetRenderMode(), KrPaintInfo::OPENGL);
    }
    void TearDown() override
    {
        paint_.reset();
        RenderWindowTest::TearDown();
    }

    OpenGLRender render_;
    std::unique_ptr<KrPaintInfo> paint_;
};

// The picture's top-left pixel lands on its position. Changed pixels reach
// the card through UpdateTexture.
TEST_F(KrPixelStoreGLTest, DrawsThroughATextureThatFollowsThePixels)
{
    KrPixelStore store;
    ASSERT_TRUE(store.Create(4, 4, false, 0));
    for (int i = 0; i < 16; ++i) store.WritePixels()[i] = KrRGBA(220, 30, 30, 255);
    KrTransform t;
    t.x = 10;
    t.y = 20;
    const KrRect screen(0, 0, kWidth - 1, kHeight - 1);
    glClear(GL_COLOR_BUFFER_BIT);
    store.Draw(t, paint_.get(), KrColorTransform(), screen, 1);
    ASSERT_NE(store.Holder(), nullptr);
    EXPECT_TRUE(isRGB(screenPixel(10, 20), 220, 30, 30));
    EXPECT_TRUE(isRGB(screenPixel(13, 23), 220, 30, 30));
    EXPECT_TRUE(isRGB(screenPixel(14, 22), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(12, 24), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(9, 22), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(12, 19), 0, 0, 0));

    for (int i = 0; i < 16; ++i) store.WritePixels()[i] = KrRGBA(30, 30, 220, 255);
    store.UpdateTexture();
    glClear(GL_COLOR_BUFFER_BIT);
    store.Draw(t, paint_.get(), KrColorTransform(), screen, 1);
    EXPECT_TRUE(isRGB(screenPixel(12, 22), 30, 30, 220));
    store.Free();
    EXPECT_EQ(KrHWTexture::TextureCount(), 0);
}

class KrPixelStoreD3DTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = std::make_unique<KrEngine>(screen_, false);
        ASSERT_TRUE(engine_->initedSuccessFully());
        render_ = KrEngine::GetD3DRender();
        ASSERT_NE(render_, nullptr);
    }
    void TearDown() override
    {
        engine_.reset();
        RenderWindowTest::TearDown();
    }

    std::unique_ptr<KrEngine> engine_;
    Direct3DRender* render_ = nullptr;
};

// The renderer refuses to put the pixels into the target while it cannot
// draw; the store keeps them pending and puts them in on its next use.
TEST_F(KrPixelStoreD3DTest, ARefusedUploadIsTriedAgainOnTheNextUse)
{
    struct Case {
        const char* name;
        void (*refuse)(Direct3DRender&);
        void (*allow)(Direct3DRender&);
    };
    const Case cases[] = {
        {"device lost", [](Direct3DRender& r) { r.GetDevice()->SimulateLoss(); },
         [](Direct3DRender& r) { r.GetDevice()->SimulateRestorable(); }},
        {"a frame open", [](Direct3DRender& r) { r.BeginFrame(nullptr, false); },
         [](Direct3DRender& r) { r.EndFrame(); }},
    };
    const int expected[8][3] = {{200, 40, 40},  {40, 200, 40},  {40, 40, 200},   {200, 200, 40},
                                {40, 200, 200}, {200, 40, 200}, {120, 120, 120}, {250, 250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KrPixelStore store;
        store.SetRenderTarget(true);
        ASSERT_TRUE(store.Create(4, 2, false, 0));
        for (int i = 0; i < 8; ++i)
            store.WritePixels()[i] =
                KrRGBA(std::uint8_t(expected[i][0]), std::uint8_t(expected[i][1]),
                       std::uint8_t(expected[i][2]), 255);

        c.refuse(*render_);
        RenderTarget* target = store.TargetTexture();
        ASSERT_NE(target, nullptr);
        EXPECT_FALSE(target->pixelsUploaded);
        c.allow(*render_);
        EXPECT_EQ(store.TargetTexture(), target);
        EXPECT_TRUE(target->pixelsUploaded);

        ASSERT_TRUE(render_->BeginFrame(nullptr, true));
        render_->Clear(static_cast<int>(0xFF000000u));
        render_->PresentTarget(target);
        render_->Flush(false);
        for (int i = 0; i < 8; ++i)
            EXPECT_TRUE(
                isRGB(screenPixel(i % 4, i / 4), expected[i][0], expected[i][1], expected[i][2]))
                << "pixel " << i;
        render_->EndFrame();
    }
}

}  // namespace
