#include "engine/resources/KrAction.h"
#include "engine/pixels/KrCollisionMask.h"
#include "engine/KrColorTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/KrRect.h"
#include "engine/pixels/KrRle.h"
#include "engine/KrTransform.h"
#include "tests/support/SpriteTestData.h"
#include "tools/vaultwriter/ByteWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using spritetest::solidFrame;
using vaultwriter::Pixel;

std::unique_ptr<KrAction> readAction(const vaultwriter::Action& action)
{
    vaultwriter::ByteWriter writer;
    writer.String(action.name);
    writer.SLE32(action.id);
    writer.LE32(static_cast<std::uint32_t>(action.frames.size()));
    for (const vaultwriter::RleFrame& frame : action.frames) {
        std::string bytes;
        EXPECT_TRUE(vaultwriter::EncodeRleFrame(frame, bytes));
        writer.Bytes(bytes);
    }
    return spritetest::readPayload<KrAction>(writer.Data());
}

KrTransform scaled(float x, float y, float scale)
{
    KrTransform t;
    t.x = x;
    t.y = y;
    t.scaleX = scale;
    t.scaleY = scale;
    return t;
}

TEST(KrActionTest, ReadsItsNameIdAndFrames)
{
    auto action = readAction({"WALK", -7, {solidFrame(3, 2, Pixel(1, 2, 3)), solidFrame(5, 4, Pixel(4, 5, 6))}});
    EXPECT_EQ(action->Name(), "WALK");
    EXPECT_EQ(action->Id(), -7);
    ASSERT_EQ(action->FrameCount(), 2);
    EXPECT_EQ(action->GetFrame(1)->Width(), 5);
    EXPECT_EQ(action->GetFrame(1)->Height(), 4);
}

TEST(KrActionTest, HugeFrameCountsFailTheStreamWithoutReservingMemory)
{
    vaultwriter::ByteWriter writer;
    writer.String("WALK");
    writer.SLE32(1);
    writer.LE32(0xFFFFFFFFu);
    KrStream stream(reinterpret_cast<const std::uint8_t*>(writer.Data().data()), writer.Data().size());
    KrAction action(stream);
    EXPECT_TRUE(stream.Failed());
    EXPECT_NE(stream.Error().find("frame"), std::string::npos) << stream.Error();
    EXPECT_EQ(action.FrameCount(), 0);
}

TEST(KrActionTest, MissingFramesDrawNothingHaveNoBoundsAndAreNeverHit)
{
    auto empty = std::make_unique<KrAction>("EMPTY");
    auto two = readAction({"TWO", 1, {solidFrame(4, 4, Pixel(9, 9, 9)), solidFrame(4, 4, Pixel(9, 9, 9))}});
    std::vector<KrRGBA> pixels(16 * 16, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(16, 16, pixels.data());
    ASSERT_NE(target, nullptr);
    const struct {
        KrAction* action;
        int frame;
    } cases[] = {{empty.get(), 0}, {empty.get(), -1}, {two.get(), -1}, {two.get(), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action->Name() + " frame " + std::to_string(c.frame));
        EXPECT_EQ(c.action->GetFrame(c.frame), nullptr);
        KrRect bounds(0, 0, 5, 5);
        c.action->FrameBounds(KrTransform(), c.frame, bounds);
        EXPECT_FALSE(bounds.IsValid());
        EXPECT_FALSE(c.action->FrameHitTest(c.frame, 1, 1));
        EXPECT_EQ(c.action->GetCollisionMask(1.0f, 1.0f, c.frame), nullptr);
        c.action->Draw(c.frame, target.get(), KrTransform(), KrColorTransform(), KrRect(0, 0, 15, 15));
    }
    for (const KrRGBA& p : pixels) ASSERT_EQ(p.alpha, 0);
    EXPECT_EQ(empty->CloneFrame(0), -1);
    EXPECT_EQ(empty->FrameCount(), 0);
}

TEST(KrActionTest, AScaleCacheEntryPerFactorPairMatchedExactly)
{
    auto action = readAction({"A", 0, {solidFrame(8, 6, Pixel(1, 1, 1)), solidFrame(4, 4, Pixel(1, 1, 1))}});
    action->BuildScaleCache(0.5f, 0.5f);
    action->BuildScaleCache(0.5f, 0.5f);
    action->BuildScaleCache(2.0f, 2.0f);
    EXPECT_TRUE(action->HasScaleCache(0.5f, 0.5f));
    EXPECT_TRUE(action->HasScaleCache(2.0f, 2.0f));
    EXPECT_FALSE(action->HasScaleCache(0.5f, 0.25f));

    // Collision masks: the frame's own at (1, 1), the scaled copy's from an
    // entry, none without one.
    KrCollisionMask* own = action->GetCollisionMask(1.0f, 1.0f, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Width(), 8);
    KrCollisionMask* doubled = action->GetCollisionMask(2.0f, 2.0f, 0);
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->Width(), 16);
    EXPECT_EQ(doubled->Height(), 12);
    EXPECT_EQ(action->GetCollisionMask(3.0f, 3.0f, 0), nullptr);

    action->FreeScaleCache();
    EXPECT_FALSE(action->HasScaleCache(0.5f, 0.5f));
    EXPECT_EQ(action->GetCollisionMask(2.0f, 2.0f, 0), nullptr);
}

TEST(KrActionTest, SoftwareDrawingOfAScaledFrameUsesTheFilteredCopyOfItsCacheEntry)
{
    // Columns alternate red and blue: the box-filtered half-size copy mixes
    // them, nearest-neighbour scaling picks one.
    vaultwriter::Picture stripes(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) stripes.Set(x, y, x % 2 ? Pixel(0, 0, 255) : Pixel(255, 0, 0));
    }
    auto action = readAction({"A", 0, {vaultwriter::RleFrame::FromPicture(stripes)}});
    std::vector<KrRGBA> pixels(8 * 8, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(8, 8, pixels.data());
    ASSERT_NE(target, nullptr);
    const KrRect clip(0, 0, 7, 7);

    action->Draw(0, target.get(), scaled(2, 2, 0.5f), KrColorTransform(), clip);
    const KrRGBA unfiltered = pixels[2 * 8 + 2];
    EXPECT_TRUE(unfiltered.red == 255 || unfiltered.blue == 255);

    action->BuildScaleCache(0.5f, 0.5f);
    action->Draw(0, target.get(), scaled(2, 2, 0.5f), KrColorTransform(), clip);
    const KrRGBA filtered = pixels[2 * 8 + 2];
    EXPECT_NEAR(filtered.red, 128, 2);
    EXPECT_NEAR(filtered.blue, 128, 2);
}

TEST(KrActionTest, ClonedFramesShareThePixelsAndGoAgainOnTheirOwn)
{
    vaultwriter::Picture picture(6, 3, Pixel(0, 0, 0, 0));
    picture.Set(2, 1, Pixel(10, 20, 30, 200));
    auto action = readAction({"A", 0, {vaultwriter::RleFrame::FromPicture(picture, 1, 1)}});
    ASSERT_EQ(action->CloneFrame(0), 1);
    ASSERT_EQ(action->CloneFrame(0), 2);
    ASSERT_EQ(action->FrameCount(), 3);
    KrRle* original = action->GetFrame(0);
    KrRle* clone = action->GetFrame(1);
    EXPECT_EQ(clone->XOffset(), original->XOffset());
    EXPECT_EQ(clone->Width(), original->Width());
    EXPECT_TRUE(action->FrameHitTest(1, 1, 0));
    EXPECT_FALSE(action->FrameHitTest(1, 0, 0));

    EXPECT_TRUE(action->RemoveFrame(clone));
    EXPECT_FALSE(action->RemoveFrame(clone));
    EXPECT_EQ(action->FrameCount(), 2);
    EXPECT_EQ(action->IndexOf(original), 0);
    // The original's pixels were only lent: they are still there.
    EXPECT_TRUE(action->FrameHitTest(0, 1, 0));
    EXPECT_TRUE(action->FrameHitTest(1, 1, 0));
}

TEST(KrActionTest, RemovingAFrameDropsItsScaledCopies)
{
    auto action = readAction({"A", 0, {solidFrame(2, 2, Pixel(1, 1, 1)), solidFrame(6, 6, Pixel(1, 1, 1))}});
    action->BuildScaleCache(2.0f, 2.0f);
    ASSERT_TRUE(action->RemoveFrame(action->GetFrame(0)));
    KrCollisionMask* mask = action->GetCollisionMask(2.0f, 2.0f, 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Width(), 12) << "frame 1's copy moved down with it";
    EXPECT_EQ(action->GetCollisionMask(2.0f, 2.0f, 1), nullptr);
}

}  // namespace
