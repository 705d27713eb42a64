#include "engine/resources/KrResourceVault.h"

#include "engine/resources/KrAction.h"
#include "engine/resources/KrFontResource.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/resources/KrResource.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/KrTileResource.h"
#include "engine/resources/ProgressHandler.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TempDir.h"
#include "tests/support/VaultTestData.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

using vaultwriter::VaultWriter;
using vaulttest::LoadBytes;

std::vector<std::string> NamesOf(const KrResourceVault& vault)
{
    std::vector<std::string> names;
    for (const KrResource* resource : vault.Resources())
        names.push_back(resource->ResourceName());
    return names;
}

std::string TextOf(KrResource* resource)
{
    return resource && resource->ToTextDataResource() ? resource->ToTextDataResource()->Text() : "<none>";
}

TEST(KrResourceVaultTest, HeaderOnlyVaultIsEmptyAndReportsEachHeaderField)
{
    VaultWriter writer;
    writer.SetVersion("version 2.5");
    const std::string bytes = writer.Bytes();
    testsupport::RecordingProgress progress;
    KrResourceVault vault;

    EXPECT_TRUE(LoadBytes(vault, bytes, &progress));

    EXPECT_TRUE(vault.Resources().empty());
    EXPECT_EQ(progress.begun(), std::vector<int>{int(bytes.size())});
    EXPECT_EQ(progress.added(), (std::vector<int>{4, 11, 12, 8}));
}

TEST(KrResourceVaultTest, ProgressOfAWholeVaultIsItsSizeLessOne)
{
    const std::string bytes = vaulttest::EveryRecordVault().Bytes();
    testsupport::RecordingProgress progress;
    KrResourceVault vault;

    ASSERT_TRUE(LoadBytes(vault, bytes, &progress));

    EXPECT_EQ(vault.Resources().size(), 10u);
    const std::vector<int> added = progress.added();
    EXPECT_EQ(std::accumulate(added.begin(), added.end(), 0), int(bytes.size()) - 1);
}

TEST(KrResourceVaultTest, SpriteLookupPrefersSpritesOverEarlierTextureSprites)
{
    VaultWriter writer;
    writer.AddTexSprite({"SHARED", 1, {}});
    writer.AddSprite(vaulttest::TestSprite("SHARED", 2));
    writer.AddTexSprite({"TEX_ONLY", 3, {}});
    KrResourceVault vault;
    ASSERT_TRUE(LoadBytes(vault, writer.Bytes()));

    ASSERT_NE(vault.GetSpriteResource("SHARED"), nullptr);
    EXPECT_EQ(vault.GetSpriteResource("SHARED")->TypeId(), KrResource::SPRITE);
    ASSERT_NE(vault.GetSpriteResource("TEX_ONLY"), nullptr);
    EXPECT_EQ(vault.GetSpriteResource("TEX_ONLY")->TypeId(), KrResource::TEX_SPRITE);
    EXPECT_EQ(vault.GetResource(KrResource::SPRITE, "TEX_ONLY"), vault.GetSpriteResource("TEX_ONLY"));
    EXPECT_EQ(vault.GetResource(KrResource::TEX_SPRITE, "SHARED")->ResourceId(), 1);
}

TEST(KrResourceVaultTest, EarlierResourceOfTheSameNameWinsAndNamesMatchExactly)
{
    VaultWriter writer;
    writer.AddTextData({"NOTE", 1, "first"});
    writer.AddTextData({"NOTE", 2, "second"});
    writer.AddTextData({"NOTE ", 3, "blank"});
    KrResourceVault vault;
    ASSERT_TRUE(LoadBytes(vault, writer.Bytes()));

    EXPECT_EQ(TextOf(vault.GetResource(KrResource::TEXT_DATA, "NOTE")), "first");
    EXPECT_EQ(TextOf(vault.GetResource(KrResource::TEXT_DATA, "NOTE ")), "blank");
    EXPECT_EQ(vault.GetResource(KrResource::TEXT_DATA, "note"), nullptr);
    EXPECT_EQ(vault.GetResource(KrResource::BINARY_DATA, "NOTE"), nullptr);
    EXPECT_EQ(vault.GetSpriteResource("NOTE"), nullptr);
}

TEST(KrResourceVaultTest, FontLookups)
{
    VaultWriter writer;
    writer.AddSprite(vaulttest::TestSprite("HERO", 1));
    writer.AddFont(vaulttest::TestFont("SMALL"));
    writer.AddFont(vaulttest::TestFont("LARGE"));
    KrResourceVault vault;
    ASSERT_TRUE(LoadBytes(vault, writer.Bytes()));

    EXPECT_EQ(vault.GetFontResource("HERO"), nullptr);
    ASSERT_NE(vault.GetFontResource("LARGE"), nullptr);
    EXPECT_EQ(vault.GetFontResource("LARGE")->ResourceName(), "LARGE");
    ASSERT_NE(vault.GetFirstFontResource(), nullptr);
    EXPECT_EQ(vault.GetFirstFontResource()->ResourceName(), "SMALL");
    EXPECT_EQ(vault.GetSpriteResource("SMALL"), nullptr);

    VaultWriter noFonts;
    noFonts.AddSprite(vaulttest::TestSprite("HERO", 1));
    KrResourceVault spritesOnly;
    ASSERT_TRUE(LoadBytes(spritesOnly, noFonts.Bytes()));
    EXPECT_EQ(spritesOnly.GetFirstFontResource(), nullptr);
}

TEST(KrResourceVaultTest, UnknownTypeStopsTheLoadWithSuccessKeepingEarlierResources)
{
    VaultWriter writer;
    writer.AddTextData({"BEFORE", 1, "a"});
    writer.AddRawRecord(13, std::string(6, 'x'));
    writer.AddTextData({"AFTER", 2, "b"});
    KrResourceVault vault;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(LoadBytes(vault, writer.Bytes()));
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(NamesOf(vault), std::vector<std::string>{"BEFORE"});
    EXPECT_NE(output.find("ERROR: "), std::string::npos);
    EXPECT_NE(output.find("record type 13"), std::string::npos) << output;
}

// A record that does not fill exactly its declared size is damaged: it is
// dropped and the load stops, since the records after it cannot be trusted,
// but everything read before it stays and the load still succeeds.
TEST(KrResourceVaultTest, DamagedRecordIsDroppedAndStopsTheLoad)
{
    struct Case {
        const char* what;
        std::uint32_t declaredSize; // 0: the payload's own size
        std::string payload;
        const char* reason;
    };
    std::string text;
    text += "BAD";
    text += '\0';
    text += std::string("\x07\x00\x00\x00", 4);
    text += "text";
    text += '\0';
    const Case cases[] = {
        {"payload longer than its reader", 0, text + "xy", "left 2 bytes unread"},
        {"payload shorter than its reader", std::uint32_t(text.size() - 1), text, "end of data"},
        {"string without its NUL", 0, text.substr(0, text.size() - 1), "without its ending NUL"},
        {"size past the end of the file", 5000, text, "passes the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VaultWriter writer;
        writer.AddTextData({"BEFORE", 1, "a"});
        writer.AddRawRecord(KrResource::TEXT_DATA, c.declaredSize ? c.declaredSize : std::uint32_t(c.payload.size()),
                            c.payload);
        writer.AddTextData({"AFTER", 2, "b"});
        KrResourceVault vault;

        testing::internal::CaptureStdout();
        EXPECT_TRUE(LoadBytes(vault, writer.Bytes()));
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(NamesOf(vault), std::vector<std::string>{"BEFORE"});
        EXPECT_EQ(output.rfind("ERROR: ", 0), 0u) << output;
        EXPECT_NE(output.find("<test.dat>"), std::string::npos) << output;
        EXPECT_NE(output.find("record type 7 (TextData) at offset 41"), std::string::npos) << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << output;
    }
}

TEST(KrResourceVaultTest, TruncatedFileKeepsWhatWasReadAndSaysWhere)
{
    VaultWriter writer;
    writer.AddTextData({"FIRST", 1, "a"});
    writer.AddTextData({"SECOND", 2, "b"});
    const std::string bytes = writer.Bytes();
    struct Case {
        std::size_t length;
        std::vector<std::string> kept;
        const char* where;
    };
    const Case cases[] = {
        {3, {}, "header"},
        {10, {}, "header"},
        {bytes.size() - 8, {"FIRST", "SECOND"}, "record header"},
        {bytes.size() - 9, {"FIRST"}, "record type 7"},
        {bytes.size() - 1, {"FIRST", "SECOND"}, "record header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        KrResourceVault vault;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(LoadBytes(vault, bytes.substr(0, c.length)));
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(NamesOf(vault), c.kept);
        EXPECT_NE(output.find(std::string("ERROR: KrResourceVault::Load - vault <test.dat>: ") + c.where),
                  std::string::npos)
            << output;
    }
}

// Frames of a vault take their lines, segments and pixels from the load
// pools when the header counts them exactly, and from the heap when the
// counts are 0; either way they read the same.
TEST(KrResourceVaultTest, PoolCountsDecideWhereFramesAndTilesLive)
{
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact counts" : "counts of 0");
        VaultWriter writer;
        writer.AddSprite(vaulttest::TestSprite("HERO", 1, 3));
        writer.AddTile({"TILE", 2, vaulttest::PatternPicture(5, 4, 1), true});
        if (!exact)
            writer.OverridePoolCounts({0, 0, 0});
        KrResourceVault vault;
        ASSERT_TRUE(LoadBytes(vault, writer.Bytes()));
        ASSERT_EQ(vault.Resources().size(), 2u);

        int frames = 0;
        for (const KrAction* action : vault.GetSpriteResource("HERO")->Actions()) {
            for (const KrRle* frame : action->Frames()) {
                ++frames;
                EXPECT_EQ((frame->FrameFlags() & KrRle::POOL_LINES) != 0, exact);
                for (int y = 0; y < frame->Height(); ++y) {
                    const KrRle::Line& line = frame->Lines()[y];
                    EXPECT_EQ((line.flags & KrRle::POOL_MEMORY) != 0, exact && line.segmentCount > 0);
                    for (int s = 0; s < line.segmentCount; ++s)
                        EXPECT_EQ((line.segments[s].flags & KrRle::POOL_MEMORY) != 0, exact);
                }
            }
        }
        EXPECT_EQ(frames, 4);
        const KrRGBA* pixel = vault.GetSpriteResource("HERO")->Actions()[0]->GetFrame(0)->PixelAt(1, 0);
        ASSERT_NE(pixel, nullptr);
        EXPECT_EQ(pixel->red, vaultwriter::RedOf(vaulttest::PatternPicture(9, 6, 0, 4).At(1, 0)));
        const KrPixelStore& tile = vault.GetResource(KrResource::TILE, "TILE")->ToTileResource()->Pixels();
        EXPECT_EQ((tile.Flags() & KrPixelStore::POOL_PIXELS) != 0, exact);
    }
}

// Two threads loading at once each fill their own vault's pools.
TEST(KrResourceVaultTest, LoadsOnTwoThreadsKeepTheirOwnPools)
{
    VaultWriter writer;
    for (int i = 0; i < 20; ++i)
        writer.AddSprite(vaulttest::TestSprite("SPRITE_" + std::to_string(i), i, 4));
    const std::string bytes = writer.Bytes();
    KrResourceVault vaults[2];
    std::thread other([&] { LoadBytes(vaults[1], bytes); });
    LoadBytes(vaults[0], bytes);
    other.join();

    for (const KrResourceVault& vault : vaults) {
        ASSERT_EQ(vault.Resources().size(), 20u);
        for (KrResource* resource : vault.Resources())
            for (const KrAction* action : resource->ToSpriteResource()->Actions())
                for (const KrRle* frame : action->Frames())
                    EXPECT_NE(frame->FrameFlags() & KrRle::POOL_LINES, 0u);
    }
    EXPECT_EQ(KrLoadPools::Current(), nullptr);
}

TEST(KrResourceVaultTest, ScaleCachesAreBuiltAndFreedForEveryResource)
{
    VaultWriter writer;
    writer.AddSprite(vaulttest::TestSprite("HERO", 1));
    writer.AddTile({"TILE", 2, vaulttest::PatternPicture(8, 8, 1), true});
    KrResourceVault vault;
    ASSERT_TRUE(LoadBytes(vault, writer.Bytes()));

    vault.BuildScaleCaches(0.5f, 0.5f);
    for (const KrResource* resource : vault.Resources())
        EXPECT_TRUE(resource->HasScaleCache(0.5f, 0.5f)) << resource->ResourceName();
    vault.FreeScaleCaches();
    for (const KrResource* resource : vault.Resources())
        EXPECT_FALSE(resource->HasScaleCache(0.5f, 0.5f)) << resource->ResourceName();
}

TEST(KrResourceVaultTest, LoadFromFileResolvesWindowsPathsAndFailsOnlyWhenUnreadable)
{
    testsupport::TempDir dir;
    const std::string folder = dir.makeFolder("Data/Eng");
    VaultWriter writer;
    writer.AddTextData({"NOTE", 1, "hello"});
    ASSERT_TRUE(writer.WriteFile(folder + "/Common.DAT"));

    KrResourceVault vault;
    EXPECT_TRUE(LoadFromFile(dir.path() + "/data\\eng\\common.dat", &vault));
    EXPECT_EQ(TextOf(vault.GetResource(KrResource::TEXT_DATA, "NOTE")), "hello");

    KrResourceVault missing;
    EXPECT_FALSE(LoadFromFile(dir.path() + "/data/eng/missing.dat", &missing));
    EXPECT_FALSE(LoadFromFile(folder, &missing));
    EXPECT_TRUE(missing.Resources().empty());
}

} // namespace
