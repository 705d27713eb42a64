// Damaged vaults, made by mutating what the writer library writes, loaded by
// the engine built with AddressSanitizer: no read or write outside a buffer,
// no leak, no huge allocation (the tests run with a cap on allocation size),
// and what was read before the damage stays usable.

#include "engine/resources/KrAction.h"
#include "engine/resources/KrBinaryDataResource.h"
#include "engine/KrColorTransform.h"
#include "engine/resources/KrFontResource.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/KrRect.h"
#include "engine/resources/KrResource.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrSoundResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/resources/KrTileResource.h"
#include "engine/KrTransform.h"
#include "tests/support/VaultTestData.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using vaultwriter::VaultWriter;

// Reads everything a resource holds and draws it in software, so that
// AddressSanitizer sees any of its memory that is freed or was never its.
class Toucher {
public:
    Toucher() : m_canvas(64 * 64), m_target(KrPaintInfo::FromPixels(64, 64, m_canvas.data())) {}

    void Touch(KrResource& resource)
    {
        if (KrSpriteResource* sprite = resource.ToSpriteResource())
            TouchSprite(*sprite);
        if (KrTileResource* tile = resource.ToTileResource()) {
            TouchStore(tile->Pixels());
            tile->Pixels().Draw(Placed(1.0f), m_target.get(), KrColorTransform(), Clip(), KrPixelStore::NEAREST);
        }
        if (KrTextureResource* texture = resource.ToTextureResource()) {
            const std::uint64_t count = std::uint64_t(texture->Width()) * std::uint64_t(texture->Height());
            for (std::uint64_t i = 0; texture->Pixels() && i < count; ++i)
                m_sum += texture->Pixels()[i].alpha;
        }
        if (KrTextDataResource* text = resource.ToTextDataResource())
            for (char c : text->Text())
                m_sum += std::uint8_t(c);
        if (KrBinaryDataResource* data = resource.ToBinaryDataResource())
            for (std::uint8_t byte : data->Bytes())
                m_sum += byte;
        if (KrSoundResource* sound = resource.ToSoundResource())
            for (std::uint8_t byte : sound->Samples())
                m_sum += byte;
        if (KrFontResource* font = resource.ToFontResource())
            m_sum += std::uint64_t(font->TextWidth(L"ABC  D"));
    }

private:
    static KrTransform Placed(float scale)
    {
        KrTransform t;
        t.x = 20.0f;
        t.y = 20.0f;
        t.scaleX = scale;
        t.scaleY = scale;
        return t;
    }
    static KrRect Clip() { return KrRect(0, 0, 63, 63); }

    void TouchSprite(KrSpriteResource& sprite)
    {
        for (KrAction* action : sprite.Actions()) {
            for (int f = 0; f < action->FrameCount(); ++f) {
                KrRle& frame = *action->GetFrame(f);
                for (int y = 0; frame.Lines() && y < frame.Height(); ++y) {
                    const KrRle::Line& line = frame.Lines()[y];
                    for (int s = 0; s < line.segmentCount; ++s)
                        for (int x = line.segments[s].first; x <= line.segments[s].last; ++x)
                            m_sum += line.segments[s].pixels[x - line.segments[s].first].alpha;
                }
                KrRect bounds;
                frame.CalculateBounds(Placed(1.0f), bounds);
                m_sum += frame.HitTest(frame.XOffset(), frame.YOffset()) ? 1 : 0;
                m_sum += frame.HitTest(frame.XOffset() + frame.Width() - 1, frame.YOffset() + frame.Height() - 1);
                action->Draw(f, m_target.get(), Placed(1.0f), KrColorTransform(), Clip());
                action->Draw(f, m_target.get(), Placed(1.5f), KrColorTransform(), Clip());
            }
        }
    }

    void TouchStore(const KrPixelStore& store)
    {
        for (std::uint64_t i = 0; store.Pixels() && i < store.PixelCount(); ++i)
            m_sum += store.Pixels()[i].alpha;
    }

    std::vector<KrRGBA> m_canvas;
    std::unique_ptr<KrPaintInfo> m_target;
    std::uint64_t m_sum = 0;
};

struct Outcome {
    bool result = false;
    std::vector<std::string> names;
    std::string output;
};

Outcome LoadAndTouch(const std::string& bytes)
{
    Outcome outcome;
    KrResourceVault vault;
    testing::internal::CaptureStdout();
    outcome.result = vaulttest::LoadBytes(vault, bytes);
    outcome.output = testing::internal::GetCapturedStdout();
    Toucher toucher;
    for (KrResource* resource : vault.Resources()) {
        outcome.names.push_back(resource->ResourceName());
        toucher.Touch(*resource);
    }
    return outcome;
}

std::uint32_t LE32At(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

void SetLE32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// Where the parts of a well-formed vault begin and end: 0, the end of the
// file's header (magic, version and its NUL, three pool counts), the end of
// each record, and the end of the file (after the end marker).
std::vector<std::size_t> PartBounds(const std::string& bytes)
{
    std::size_t at = bytes.find('\0', 4) + 1 + 12;
    std::vector<std::size_t> bounds{0, at};
    while (LE32At(bytes, at) != 1) {
        at += 8 + LE32At(bytes, at + 4);
        bounds.push_back(at);
    }
    bounds.push_back(bytes.size());
    return bounds;
}

// How far the two sweeps below go. In CTest they take a sample that reaches
// every kind of record and every kind of place in one; fuzz/run.sh runs them
// long by setting VAULT_SWEEP_ROUNDS: a cut at every length, and that many
// rounds of bit flips.
int WholeSweepRounds()
{
    const char* rounds = std::getenv("VAULT_SWEEP_ROUNDS");
    return rounds ? std::max(0, std::atoi(rounds)) : 0;
}

// The lengths to cut a vault at: every one in the whole sweep; in the sample,
// every length inside the file's header, the end marker, each record's type
// and length and the first bytes of its payload (its name and what follows
// it), every length within a record's last bytes, and every seventh length
// between, so that each kind of record is cut in each of its fields.
std::vector<std::size_t> CutLengths(const std::vector<std::size_t>& bounds, bool whole)
{
    std::vector<std::size_t> lengths;
    for (std::size_t part = 0; part + 1 < bounds.size(); ++part) {
        const std::size_t begin = bounds[part];
        const std::size_t end = bounds[part + 1];
        const bool record = part > 0 && part + 2 < bounds.size();
        for (std::size_t length = begin; length < end; ++length) {
            const std::size_t into = length - begin;
            if (whole || !record || into < 16 || end - length <= 8 || into % 7 == 0)
                lengths.push_back(length);
        }
    }
    return lengths;
}

// Cut short: an error line each time, and exactly the records that lie
// wholly before the cut.
TEST(VaultMutationTest, TruncationSweep)
{
    const std::string bytes = vaulttest::EveryRecordVault().Bytes();
    const Outcome whole = LoadAndTouch(bytes);
    const std::vector<std::size_t> bounds = PartBounds(bytes);
    const std::vector<std::size_t> ends(bounds.begin() + 2, bounds.end() - 1);
    ASSERT_EQ(whole.names.size(), 10u);
    ASSERT_EQ(ends.size(), whole.names.size());

    for (std::size_t length : CutLengths(bounds, WholeSweepRounds() > 0)) {
        const Outcome cut = LoadAndTouch(bytes.substr(0, length));
        std::size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= length)
            ++complete;
        ASSERT_TRUE(cut.result) << length;
        ASSERT_EQ(cut.names, std::vector<std::string>(whole.names.begin(), whole.names.begin() + complete))
            << length;
        ASSERT_NE(cut.output.find("ERROR: KrResourceVault::Load"), std::string::npos) << length << cut.output;
    }
}

// Any bit of the file flipped: the load succeeds and whatever it kept is
// sound. A round flips one to three bits, the first inside each part of the
// file in turn (its header, each record, the end marker), so that a sample
// of rounds reaches every kind of record. The rounds come in blocks, each a
// case of its own, so that the cases can run side by side.
constexpr int kFlipBlocks = 4;
constexpr int kSampleFlipRounds = 360;

class VaultBitFlipTest : public ::testing::TestWithParam<int> {
};

TEST_P(VaultBitFlipTest, SeededBitFlips)
{
    const std::string bytes = vaulttest::EveryRecordVault().Bytes();
    const std::vector<std::size_t> bounds = PartBounds(bytes);
    const int parts = int(bounds.size()) - 1;
    const int rounds = WholeSweepRounds() > 0 ? WholeSweepRounds() : kSampleFlipRounds;
    const int perBlock = (rounds + kFlipBlocks - 1) / kFlipBlocks;
    const int firstRound = GetParam() * perBlock;
    std::uniform_int_distribution<std::size_t> anyBit(0, bytes.size() * 8 - 1);
    for (int round = firstRound; round < std::min(rounds, firstRound + perBlock); ++round) {
        std::mt19937 random(20240611u + static_cast<unsigned>(round));
        const int part = round % parts;
        std::uniform_int_distribution<std::size_t> partBit(bounds[part] * 8,
                                                           bounds[part + 1] * 8 - 1);
        std::string flipped = bytes;
        const int flips = 1 + round / parts % 3;
        const std::size_t first = partBit(random);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = i == 0 ? first : anyBit(random);
            flipped[at / 8] = char(flipped[at / 8] ^ (1 << (at % 8)));
        }
        const Outcome outcome = LoadAndTouch(flipped);
        ASSERT_TRUE(outcome.result) << "round " << round << ", bit " << first;
        ASSERT_LE(outcome.names.size(), 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, VaultBitFlipTest, ::testing::Range(0, kFlipBlocks));

struct CountField {
    const char* what;
    std::uint32_t type;
    std::function<void(std::string&)> payload;
    std::size_t offset;         // of the field in the payload
    std::uint32_t written;      // what the writer put there
    bool dataCannotHoldIt;      // any huge value must be refused
};

std::vector<CountField> CountFields()
{
    using namespace vaultwriter;
    const RleFrame frame = RleFrame::FromPicture(vaulttest::PatternPicture(3, 2, 1));
    const Sprite sprite{"S", 1, {{"A", 1, {frame}}}};
    const Font font{sprite, 65, 0, 32};
    const Picture picture = vaulttest::PatternPicture(3, 2, 2);
    std::string colour;
    std::string alpha;
    EncodeJpeg2000(picture, Jpeg2000Plane::Colour, Jpeg2000Container::Codestream, colour);
    EncodeJpeg2000(picture, Jpeg2000Plane::Alpha, Jpeg2000Container::Codestream, alpha);
    const TexSprite texSprite{"C", 1, {{"N", 0, {{0, 1, 0, 0, 3, 2}}}}};
    // Offsets follow the one-letter names: name and NUL, then the LE32 id.
    return {
        {"sprite action count", kSpriteRecord, [=](std::string& o) { EncodeSpritePayload(sprite, o); }, 6, 1, true},
        {"sprite frame count", kSpriteRecord, [=](std::string& o) { EncodeSpritePayload(sprite, o); }, 16, 1, true},
        {"frame width", kSpriteRecord, [=](std::string& o) { EncodeSpritePayload(sprite, o); }, 30, 3, false},
        {"frame line count", kSpriteRecord, [=](std::string& o) { EncodeSpritePayload(sprite, o); }, 34, 2, true},
        {"font frame count", kFontRecord, [=](std::string& o) { EncodeFontPayload(font, o); }, 16, 1, true},
        {"tile width", kTileRecord, [=](std::string& o) { EncodeTilePayload({"T", 1, picture, true}, o); }, 10, 3,
         true},
        {"tile height", kTileRecord, [=](std::string& o) { EncodeTilePayload({"T", 1, picture, false}, o); }, 14, 2,
         true},
        {"binary length", kBinaryDataRecord, [](std::string& o) { EncodeBinaryDataPayload({"B", 1, "xyz"}, o); },
         6, 3, true},
        {"sound length", kSoundRecord,
         [](std::string& o) { EncodeSoundPayload({"S", 1, MakeAudioDescription(8000, 8, 1, 64), "ab"}, o); }, 30,
         2, true},
        {"texture width", kTextureRecord,
         [=](std::string& o) { EncodeTexturePayload({"X", 1, 1, false, TextureForm::Raw, picture}, o); }, 14, 3,
         true},
        {"texture height", kTextureRecord,
         [=](std::string& o) { EncodeTexturePayload({"X", 1, 1, false, TextureForm::Raw, picture}, o); }, 18, 2,
         true},
        {"colour stream length", kTextureRecord,
         [=](std::string& o) { EncodeJpeg2000TexturePayload("X", 1, 1, false, colour, alpha, o); }, 14,
         std::uint32_t(colour.size()), true},
        {"alpha stream length", kTextureRecord,
         [=](std::string& o) { EncodeJpeg2000TexturePayload("X", 1, 1, false, colour, alpha, o); },
         18 + colour.size(), std::uint32_t(alpha.size()), true},
        {"texture sprite action count", kTexSpriteRecord,
         [=](std::string& o) { EncodeTexSpritePayload(texSprite, o); }, 6, 1, true},
        {"texture frame count", kTexSpriteRecord, [=](std::string& o) { EncodeTexSpritePayload(texSprite, o); },
         16, 1, true},
        {"texture frame width", kTexSpriteRecord, [=](std::string& o) { EncodeTexSpritePayload(texSprite, o); },
         34, 3, false},
        {"texture frame height", kTexSpriteRecord, [=](std::string& o) { EncodeTexSpritePayload(texSprite, o); },
         38, 2, false},
    };
}

// Each count of the file set to values no record could back: the record is
// refused with an error line before anything of that size is allocated.
TEST(VaultMutationTest, HugeCounts)
{
    for (const CountField& field : CountFields()) {
        for (std::uint32_t value : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x01000000u}) {
            SCOPED_TRACE(std::string(field.what) + " = " + std::to_string(value));
            std::string payload;
            field.payload(payload);
            ASSERT_EQ(LE32At(payload, field.offset), field.written);
            SetLE32(payload, field.offset, value);
            VaultWriter writer;
            writer.AddTextData({"BEFORE", 1, "a"});
            writer.AddRawRecord(field.type, payload);
            writer.AddTextData({"AFTER", 2, "b"});

            const Outcome outcome = LoadAndTouch(writer.Bytes());

            EXPECT_TRUE(outcome.result);
            ASSERT_FALSE(outcome.names.empty());
            EXPECT_EQ(outcome.names.front(), "BEFORE");
            if (field.dataCannotHoldIt || outcome.names.size() < 3) {
                EXPECT_EQ(outcome.names, std::vector<std::string>{"BEFORE"});
                EXPECT_NE(outcome.output.find("ERROR: KrResourceVault::Load"), std::string::npos) << outcome.output;
            }
        }
    }
}

TEST(VaultMutationTest, HugePoolCountsAreCappedByTheData)
{
    VaultWriter writer = vaulttest::EveryRecordVault();
    writer.OverridePoolCounts({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu});
    const Outcome outcome = LoadAndTouch(writer.Bytes());
    EXPECT_EQ(outcome.names.size(), 10u);
}

// The vaults the fuzzer once found faults with, loaded, touched and given
// their scale caches under the allocation cap: a frame that claims gigabytes
// of pixels must be refused before anything of its size is allocated.
TEST(VaultMutationTest, PastFindingsStayUnderTheAllocationCap)
{
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_REGRESSIONS_DIR "/vault")) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        KrResourceVault vault;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(vaulttest::LoadBytes(vault, bytes));
        testing::internal::GetCapturedStdout();
        Toucher toucher;
        for (KrResource* resource : vault.Resources())
            toucher.Touch(*resource);
        vault.BuildScaleCaches(0.5f, 0.5f);
        vault.BuildScaleCaches(2.0f, 2.0f);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

// JPEG-2000 streams that do not decode leave the texture without a picture;
// the record itself is whole, so the load goes on.
TEST(VaultMutationTest, BogusJpeg2000Streams)
{
    using namespace vaultwriter;
    const Picture picture = vaulttest::PatternPicture(6, 5, 4, 3);
    std::string colour;
    std::string alpha;
    std::string smallAlpha;
    std::string jp2Colour;
    ASSERT_TRUE(EncodeJpeg2000(picture, Jpeg2000Plane::Colour, Jpeg2000Container::Codestream, colour));
    ASSERT_TRUE(EncodeJpeg2000(picture, Jpeg2000Plane::Alpha, Jpeg2000Container::Codestream, alpha));
    ASSERT_TRUE(EncodeJpeg2000(vaulttest::PatternPicture(3, 5, 4), Jpeg2000Plane::Alpha,
                               Jpeg2000Container::Codestream, smallAlpha));
    ASSERT_TRUE(EncodeJpeg2000(picture, Jpeg2000Plane::Colour, Jpeg2000Container::Jp2, jp2Colour));
    struct Case {
        const char* what;
        std::string colour;
        std::string alpha;
    };
    const Case cases[] = {
        {"empty streams", "", ""},
        {"garbage", std::string(40, '\x5A'), std::string(40, '\xA5')},
        {"codestream magic then garbage", std::string("\xFF\x4F\xFF\x51", 4) + std::string(60, '\x01'), alpha},
        {"colour cut in half", colour.substr(0, colour.size() / 2), alpha},
        {"alpha cut short", colour, alpha.substr(0, alpha.size() - 8)},
        {"JP2 cut after its header", jp2Colour.substr(0, 60), alpha},
        {"alpha of another size", colour, smallAlpha},
        {"colour given as alpha", alpha, alpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VaultWriter writer;
        writer.AddTextData({"BEFORE", 1, "a"});
        writer.AddJpeg2000Texture("TEX", 2, 5, false, c.colour, c.alpha);
        writer.AddTextData({"AFTER", 3, "b"});
        KrResourceVault vault;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(vaulttest::LoadBytes(vault, writer.Bytes()));
        const std::string output = testing::internal::GetCapturedStdout();

        ASSERT_EQ(vault.Resources().size(), 3u) << output;
        KrTextureResource* texture = vault.Resources()[1]->ToTextureResource();
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->HasPicture());
        EXPECT_EQ(texture->PixelAt(0, 0), nullptr);
        EXPECT_NE(output.find("ERROR: "), std::string::npos);
    }
}

} // namespace
