#include "engine/resources/KrAction.h"
#include "engine/pixels/KrCollisionMask.h"
#include "engine/KrColorTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/KrTransform.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/support/SpriteTestData.h"
#include "tools/vaultwriter/ByteWriter.h"

#include <gtest/gtest.h>

namespace {

using spritetest::readSprite;
using spritetest::widthCodedAction;

TEST(KrSpriteResourceTest, ReadsEveryActionAndTheLaterOfTwoNamesOrIdsWins)
{
    auto resource = readSprite<KrSpriteResource>(
        {"HERO", 42, {widthCodedAction("WALK", 1, 2), widthCodedAction("RUN", 2, 3), widthCodedAction("WALK", 3, 4),
                      widthCodedAction("JUMP", 2, 1)}});
    EXPECT_EQ(resource->ResourceName(), "HERO");
    EXPECT_EQ(resource->ResourceId(), 42);
    EXPECT_EQ(resource->TypeId(), KrResource::SPRITE);
    EXPECT_EQ(resource->TypeName(), "Sprite");
    EXPECT_EQ(resource->ToSpriteResource(), resource.get());
    ASSERT_EQ(resource->Actions().size(), 4u);

    const struct {
        const char* name;
        int frames;
    } byName[] = {{"WALK", 4}, {"RUN", 3}, {"JUMP", 1}};
    for (const auto& c : byName) {
        ASSERT_NE(resource->GetAction(c.name), nullptr) << c.name;
        EXPECT_EQ(resource->GetAction(c.name)->FrameCount(), c.frames) << c.name;
    }
    EXPECT_EQ(resource->GetAction(2)->Name(), "JUMP");
    EXPECT_EQ(resource->GetAction(1), resource->Actions()[0]) << "shadowed by name only";
    EXPECT_EQ(resource->GetAction("walk"), nullptr) << "names compare exactly";
    EXPECT_EQ(resource->GetAction(9), nullptr);
}

TEST(KrSpriteResourceTest, AddAndRemoveActionsKeepTheTablesInStep)
{
    auto resource = readSprite<KrSpriteResource>({"S", 0, {widthCodedAction("WALK", 1, 2)}});
    KrAction* walk = resource->GetAction("WALK");
    KrAction* extra = resource->CreateAction("EXTRA");
    EXPECT_EQ(extra->Id(), 0);
    EXPECT_EQ(extra->FrameCount(), 0);
    EXPECT_EQ(resource->GetAction("EXTRA"), nullptr) << "made, not added";
    resource->AddAction(extra);
    resource->AddAction(extra);
    ASSERT_EQ(resource->Actions().size(), 2u);
    EXPECT_EQ(resource->GetAction("EXTRA"), extra);
    EXPECT_EQ(resource->GetAction(0), extra);

    resource->RemoveAction("WALK");
    ASSERT_EQ(resource->Actions().size(), 1u);
    EXPECT_EQ(resource->GetAction("WALK"), nullptr);
    EXPECT_EQ(resource->GetAction(1), nullptr);
    EXPECT_NE(resource->Actions()[0], walk);
    resource->RemoveAction("WALK");
    EXPECT_EQ(resource->Actions().size(), 1u);
}

TEST(KrSpriteResourceTest, RemovingAShadowedNameKeepsTheIdEntryOfTheActionThatTookIt)
{
    auto resource = readSprite<KrSpriteResource>({"S", 0, {widthCodedAction("A", 1, 1), widthCodedAction("B", 1, 1)}});
    KrAction* b = resource->GetAction("B");
    resource->RemoveAction("A");
    EXPECT_EQ(resource->GetAction(1), b);
}

TEST(KrSpriteResourceTest, TheFirstActionAnswersForTheScaleCache)
{
    auto resource = readSprite<KrSpriteResource>({"S", 0, {widthCodedAction("A", 1, 2), widthCodedAction("B", 2, 2)}});
    resource->BuildScaleCache(0.5f, 0.5f);
    resource->BuildScaleCache(0.5f, 0.5f);
    EXPECT_TRUE(resource->HasScaleCache(0.5f, 0.5f));
    EXPECT_FALSE(resource->HasScaleCache(0.5f, 0.25f));
    EXPECT_TRUE(resource->GetAction("B")->HasScaleCache(0.5f, 0.5f));
    resource->FreeScaleCache();
    EXPECT_FALSE(resource->HasScaleCache(0.5f, 0.5f));
    EXPECT_FALSE(resource->GetAction("B")->HasScaleCache(0.5f, 0.5f));

    auto empty = readSprite<KrSpriteResource>({"E", 0, {}});
    empty->BuildScaleCache(0.5f, 0.5f);
    EXPECT_FALSE(empty->HasScaleCache(0.5f, 0.5f));
}

TEST(KrSpriteResourceTest, CollisionMaskOfASpriteFollowsItsScaleFrameAndCache)
{
    auto resource = readSprite<KrSpriteResource>({"S", 0, {widthCodedAction("A", 1, 3)}});
    KrSprite sprite(resource.get());
    sprite.SetFrame(2);
    sprite.CalcTransform(0);
    KrCollisionMask* mask = resource->GetCollisionMask(&sprite, 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Width(), 3);

    sprite.SetScale(2.0f, 2.0f, KR_ALL_WINDOWS);
    sprite.CalcTransform(0);
    EXPECT_EQ(resource->GetCollisionMask(&sprite, 0), nullptr) << "no cache at (2, 2)";
    resource->BuildScaleCache(2.0f, 2.0f);
    mask = resource->GetCollisionMask(&sprite, 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Width(), 6);

    KrImNode plain;
    EXPECT_EQ(resource->GetCollisionMask(&plain, 0), nullptr);
    EXPECT_EQ(resource->GetCollisionMask(nullptr, 0), nullptr);
}

TEST(KrSpriteResourceTest, DrawByActionNameIgnoresUnknownNames)
{
    auto resource = readSprite<KrSpriteResource>({"S", 0, {widthCodedAction("A", 1, 1)}});
    std::vector<KrRGBA> pixels(4 * 4, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(4, 4, pixels.data());
    ASSERT_NE(target, nullptr);
    resource->Draw(target.get(), "B", 0, KrTransform(), KrColorTransform(), KrRect(0, 0, 3, 3));
    EXPECT_EQ(pixels[0].alpha, 0);
    resource->Draw(target.get(), "A", 0, KrTransform(), KrColorTransform(), KrRect(0, 0, 3, 3));
    EXPECT_EQ(pixels[0], KrRGBA(255, 0, 0, 255));
}

TEST(KrSpriteResourceTest, BadRecordsFailTheStream)
{
    vaultwriter::ByteWriter hugeCount;
    hugeCount.String("S");
    hugeCount.SLE32(1);
    hugeCount.LE32(0x7FFFFFFFu);
    std::string truncated;
    ASSERT_TRUE(vaultwriter::EncodeSpritePayload({"S", 0, {widthCodedAction("A", 1, 3)}}, truncated));
    truncated.resize(truncated.size() - 3);
    const std::string unterminated = "NAME WITHOUT ITS NUL";
    for (const std::string& payload : {hugeCount.Data(), truncated, unterminated}) {
        KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
        KrSpriteResource resource(stream);
        EXPECT_TRUE(stream.Failed());
        EXPECT_FALSE(stream.Error().empty());
    }
}

}  // namespace
