// The vault reader, and everything a game does with what it read: frames
// drawn plain and scaled, hit-tested, masked and copied into canvases, the
// scale caches built, tiles drawn, text measured.
#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrBinaryDataResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSoundResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/resources/KrTileResource.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace fuzz {
namespace {

constexpr int kTargetSide = 48;

KrTransform placed(float scale)
{
    KrTransform t;
    t.x = 16.0f;
    t.y = 16.0f;
    t.scaleX = scale;
    t.scaleY = scale;
    return t;
}

// The last pixel's coordinate from the first and the count, as far as int
// reaches.
int lastOf(int first, int count)
{
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{first} + count - 1, INT_MIN, INT_MAX));
}

// Sums what it reads, so that no read is optimised away and every byte a
// resource claims to own is touched.
class Toucher {
public:
    Toucher()
        : m_canvas(kTargetSide * kTargetSide),
          m_target(KrPaintInfo::FromPixels(kTargetSide, kTargetSide, m_canvas.data()))
    {
    }

    void touch(KrResource& resource)
    {
        if (KrSpriteResource* sprite = resource.ToSpriteResource()) touchSprite(*sprite);
        if (KrFontResource* font = resource.ToFontResource()) {
            m_sum += static_cast<unsigned>(font->TextWidth(L"Ab c~\x20AC"));
            m_sum += static_cast<unsigned>(font->TextWidth(L"  xyz", 3));
        }
        if (KrTileResource* tile = resource.ToTileResource()) {
            touchStore(tile->Pixels());
            for (float scale : {1.0f, 0.4f, 1.7f})
                tile->Pixels().Draw(placed(scale), m_target.get(), KrColorTransform(), clip(),
                                    KrPixelStore::NEAREST);
        }
        if (KrTextureResource* texture = resource.ToTextureResource()) {
            const std::uint64_t count = std::uint64_t(texture->Width()) * std::uint64_t(texture->Height());
            for (std::uint64_t i = 0; texture->Pixels() && i < count; ++i) m_sum += texture->Pixels()[i].alpha;
        }
        if (KrTextDataResource* text = resource.ToTextDataResource())
            for (char c : text->Text()) m_sum += static_cast<unsigned char>(c);
        if (KrBinaryDataResource* data = resource.ToBinaryDataResource())
            for (std::uint8_t byte : data->Bytes()) m_sum += byte;
        if (KrSoundResource* sound = resource.ToSoundResource())
            for (std::uint8_t byte : sound->Samples()) m_sum += byte;
    }

    unsigned long sum() const { return m_sum; }

private:
    static KrRect clip() { return KrRect(0, 0, kTargetSide - 1, kTargetSide - 1); }

    void touchSprite(KrSpriteResource& sprite)
    {
        for (KrAction* action : sprite.Actions()) {
            for (int f = 0; f < action->FrameCount(); ++f) {
                KrRle& frame = *action->GetFrame(f);
                for (float scale : {1.0f, 1.5f, 0.25f, 1e30f}) {
                    KrRect bounds;
                    frame.CalculateBounds(placed(scale), bounds);
                    m_sum += static_cast<unsigned>(std::int64_t{bounds.xmax} - bounds.xmin);
                    action->Draw(f, m_target.get(), placed(scale), KrColorTransform(), clip());
                }
                m_sum += frame.HitTest(frame.XOffset(), frame.YOffset());
                m_sum += frame.HitTest(lastOf(frame.XOffset(), frame.Width()), lastOf(frame.YOffset(), frame.Height()));
                if (frame.GetCollisionMask(1.0f, 1.0f)) ++m_sum;
                int hotspotX = 0;
                int hotspotY = 0;
                std::unique_ptr<KrCanvasResource> canvas = frame.ToCanvasResource(hotspotX, hotspotY);
                touchStore(canvas->PixelStore());
            }
        }
    }

    void touchStore(const KrPixelStore& store)
    {
        for (std::uint64_t i = 0; store.Pixels() && i < store.PixelCount(); ++i) m_sum += store.Pixels()[i].alpha;
    }

    std::vector<KrRGBA> m_canvas;
    std::unique_ptr<KrPaintInfo> m_target;
    unsigned long m_sum = 0;
};

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    KrResourceVault vault;
    vault.Load(data, size, nullptr, "fuzz.dat");
    Toucher toucher;
    for (KrResource* resource : vault.Resources()) toucher.touch(*resource);
    vault.BuildScaleCaches(0.5f, 0.5f);
    vault.BuildScaleCaches(1.5f, 0.75f);
    vault.FreeScaleCaches();
    keep(toucher.sum());
}

vaultwriter::Picture pattern(int width, int height, int seed)
{
    vaultwriter::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Set(x, y,
                        vaultwriter::Pixel(std::uint8_t(x * 7 + seed), std::uint8_t(y * 5 + seed),
                                           std::uint8_t(x ^ y), (x + y) % 3 == 0 ? 0 : std::uint8_t(128 + x + y)));
    return picture;
}

std::vector<std::string> seeds()
{
    using namespace vaultwriter;
    const RleFrame frame = RleFrame::FromPicture(pattern(7, 5, 1), 2, 3);
    Font font{{"FONT", 5, {{"GLYPHS", 0, {frame, RleFrame::FromPicture(pattern(4, 6, 2))}}}}, 65, 0, 32};
    font.sprite.actions[0].frames[0].horizontalAdvance = 6;
    font.sprite.actions[0].frames[0].verticalAdvance = 9;

    std::vector<std::string> out;
    VaultWriter sprites;
    sprites.AddSprite({"HERO", 1, {{"WALK", 1, {frame, RleFrame::FromPicture(pattern(9, 4, 3))}}}});
    sprites.AddFont(font);
    out.push_back(sprites.Bytes());

    VaultWriter pictures;
    pictures.AddTile({"TILE", 2, pattern(5, 4, 4), true});
    pictures.AddTile({"OPAQUE", 3, pattern(3, 2, 5), false});
    pictures.AddTexture({"RAW", 10, 3, false, TextureForm::Raw, pattern(8, 4, 6)});
    pictures.AddTexture({"J2K", 11, 4, true, TextureForm::Jpeg2000, pattern(6, 5, 7)});
    pictures.AddTexSprite({"CURSOR", 12, {{"NONE", 0, {{0, 3, 1, 0, 4, 4, -1, -1, 4, 4, 0}}}}});
    out.push_back(pictures.Bytes());

    VaultWriter data;
    data.AddTextData({"TEXT", 7, "some text"});
    data.AddBinaryData({"BLOB", 8, std::string("\x01\x00\x02", 3)});
    data.AddSound({"SOUND", 9, MakeAudioDescription(22050, 0x8010, 1, 512), "\x10\x20\x30\x40"});
    out.push_back(data.Bytes());
    return out;
}

}  // namespace

extern const Target kVaultTarget{"vault", run, seeds};

}  // namespace fuzz
