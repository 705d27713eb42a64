#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/pixels/KrRle.h"
#include "engine/render/IRender.h"
#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrResourceVault.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A font of glyphs '!' .. '~' of width x height, each a pattern of its own
// in colour ramps; translucent fonts fade their pixels by column, and the
// hotspot sits inside the glyph so offsets are not all 0.
std::unique_ptr<KrResourceVault> loadFont(int width, int height, bool translucent)
{
    vaultwriter::Font font;
    font.sprite = {"FONT", 1, {{"GLYPHS", 0, {}}}};
    for (int code = '!'; code <= '~'; ++code) {
        vaultwriter::Picture picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if ((x * 7 + y * 3 + code) % 4 == 0) continue;
                const auto alpha =
                    static_cast<std::uint8_t>(translucent ? 80 + x * 170 / width : 255);
                picture.Set(x, y,
                            vaultwriter::Pixel(static_cast<std::uint8_t>(255 - y * 8),
                                               static_cast<std::uint8_t>(code * 2),
                                               static_cast<std::uint8_t>(x * 20), alpha));
            }
        }
        vaultwriter::RleFrame glyph = vaultwriter::RleFrame::FromPicture(picture, 1, height / 3);
        glyph.horizontalAdvance = width + 1;
        glyph.verticalAdvance = height + 3;
        font.sprite.actions[0].frames.push_back(glyph);
    }
    font.firstCode = '!';
    font.spaceCode = ' ';
    vaultwriter::VaultWriter writer;
    EXPECT_TRUE(writer.AddFont(font));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                            nullptr, "font.dat"));
    EXPECT_NE(vault->GetFirstFontResource(), nullptr);
    return vault;
}

// Gives every glyph a texture of its own, as a frame makes for itself on its
// first hardware draw: the picture each glyph must keep on screen.
void giveEachGlyphItsOwnTexture(KrFontResource& font)
{
    for (KrRle* frame : font.Actions().front()->Frames()) {
        if (!frame->Lines()) continue;
        int hotspotX = 0;
        int hotspotY = 0;
        std::unique_ptr<KrCanvasResource> canvas = frame->ToCanvasResource(hotspotX, hotspotY);
        frame->SetTextureHolder(MakeTextureHolder(false, canvas->PixelStore().Pixels(),
                                                  frame->Width(), frame->Height(), false));
        ASSERT_TRUE(frame->HasTextureHolder());
    }
}

const char* const kText = "The quick brown fox #FF8040FFjumps over #40C0FF80the lazy dog; "
                          "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! {[(0123456789)]} <&> ~ "
                          "sphinx of black quartz, judge my vow?";

// A box of the text in the small font (0) or the large one (1), placed,
// scaled and coloured.
struct BoxSpec {
    int font;
    float x;
    float y;
    float scaleX;
    float scaleY;
    KrColorTransform color;
};

KrColorTransform faded()
{
    KrColorTransform color;
    color.SetAlpha(140);
    color.Brighten(50);
    return color;
}

KrColorTransform additive()
{
    KrColorTransform color;
    color.SetAdditive(true);
    return color;
}

class KrTextBoxDrawTest : public RenderWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    // The boxes drawn in one frame; the screen as read back.
    std::vector<Pixel> drawTexts(const std::vector<BoxSpec>& specs, bool ownTextures)
    {
        KrEngine engine(screen_, GetParam());
        EXPECT_TRUE(engine.initedSuccessFully());
        if (!engine.initedSuccessFully()) return {};
        engine.ResetWindows();
        std::vector<std::unique_ptr<KrResourceVault>> fonts;
        fonts.push_back(loadFont(8, 14, false));
        fonts.push_back(loadFont(19, 27, true));
        if (ownTextures) {
            for (const auto& vault : fonts)
                giveEachGlyphItsOwnTexture(*vault->GetFirstFontResource());
        }
        std::vector<KrTextBox*> boxes;
        for (const BoxSpec& spec : specs) {
            auto* box = new KrTextBox(fonts[spec.font]->GetFirstFontResource(), 380, 190, 2,
                                      KrTextBox::LEFT);
            box->SetPos(spec.x, spec.y, KR_ALL_WINDOWS);
            box->SetScale(spec.scaleX, spec.scaleY, KR_ALL_WINDOWS);
            box->SetColor(spec.color, KR_ALL_WINDOWS);
            engine.Tree()->AddNode(nullptr, box);
            box->SetTextMultiLineColored(kText);
            boxes.push_back(box);
        }
        auto* grab = new ScreenGrab;
        engine.Tree()->AddNode(nullptr, grab);
        engine.Draw();
        for (KrTextBox* box : boxes) engine.Tree()->DeleteNode(box);
        fonts.clear();
        return grab->Pixels();
    }

    // Every pixel of the boxes drawn from one texture per font against the
    // same drawn with a texture per glyph: channels apart by at most
    // tolerance, and at most allowed pixels apart at all.
    void expectSamePicture(const std::vector<BoxSpec>& specs, int tolerance, int allowed)
    {
        const std::vector<Pixel> reference = drawTexts(specs, true);
        const std::vector<Pixel> drawn = drawTexts(specs, false);
        ASSERT_EQ(reference.size(), static_cast<std::size_t>(kWidth) * kHeight);
        ASSERT_EQ(drawn.size(), reference.size());

        int inked = 0;
        int differing = 0;
        int beyondTolerance = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Pixel& a = reference[i];
            const Pixel& b = drawn[i];
            if (a.r != 0 || a.g != 0 || a.b != 0) ++inked;
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++differing;
            if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
                std::abs(a.b - b.b) <= tolerance)
                continue;
            if (++beyondTolerance <= 10) {
                ADD_FAILURE() << "at " << i % kWidth << ", "
                              << kHeight - 1 - static_cast<int>(i / kWidth) << ": per glyph "
                              << ::testing::PrintToString(a) << ", drawn "
                              << ::testing::PrintToString(b);
            }
        }
        EXPECT_EQ(beyondTolerance, 0);
        EXPECT_LE(differing, allowed);
        EXPECT_GT(inked, 10000) << "the texts are on screen";
    }
};

TEST_P(KrTextBoxDrawTest, TextAtScaleOneKeepsEveryPixel)
{
    expectSamePicture({{0, 3, 2, 1.0f, 1.0f, KrColorTransform()},
                       {1, 400, 3, 1.0f, 1.0f, KrColorTransform()},
                       {0, 5, 200, 1.0f, 1.0f, faded()},
                       {1, 410, 210, 1.0f, 1.0f, additive()},
                       {1, 7, 400, 1.0f, 1.0f, faded()}},
                      0, 0);
}

// Filtered between texels, the two textures' coordinates round apart now and
// then: a few pixels in a thousand may move by a step or two. How many and
// how far depends on where the glyphs' pixels fall (moving the boxes by half
// a pixel changes it), so the bounds hold for the text anywhere.
TEST_P(KrTextBoxDrawTest, ScaledTextKeepsItsPixelsWithinTwoSteps)
{
    expectSamePicture({{0, 5, 2, 1.6f, 1.3f, faded()},
                       {1, 410, 10, 0.73f, 0.61f, additive()},
                       {1, 7, 260, 1.21f, 0.87f, KrColorTransform()},
                       {0, 420, 300, 0.5f, 0.5f, KrColorTransform()}},
                      2, 250);
}

TEST_P(KrTextBoxDrawTest, AFontsGlyphsShareOneTextureThatGoesWithTheFont)
{
    KrEngine engine(screen_, GetParam());
    ASSERT_TRUE(engine.initedSuccessFully());
    engine.ResetWindows();
    engine.Draw();
    const int before = KrHWTexture::TextureCount();

    std::unique_ptr<KrResourceVault> vault = loadFont(8, 14, false);
    auto* box = new KrTextBox(vault->GetFirstFontResource(), 780, 400, 0, KrTextBox::LEFT);
    engine.Tree()->AddNode(nullptr, box);
    box->SetTextMultiLineColored(kText);
    engine.Draw();
    EXPECT_EQ(KrHWTexture::TextureCount(), before + 1);
    box->SetTextMultiLine("other words, other glyphs: XYZ 789");
    engine.Draw();
    EXPECT_EQ(KrHWTexture::TextureCount(), before + 1);

    engine.Tree()->DeleteNode(box);
    vault.reset();
    EXPECT_EQ(KrHWTexture::TextureCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Renderers, KrTextBoxDrawTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OpenGL" : "Direct3D";
                         });

}  // namespace
