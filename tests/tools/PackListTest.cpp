#include "tools/vaultpack/PackList.h"

#include "tests/support/TempDir.h"
#include "tests/tools/PngFile.h"
#include "tests/tools/ReadBack.h"
#include "tools/vaultpack/SurfacePicture.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using vaultwriter::Picture;
using vaultwriter::Pixel;
using vaultwriter::RleFrame;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Picture Strip()
{
    Picture picture(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if ((x + y) % 3 != 0) picture.Set(x, y, Pixel(std::uint8_t(40 * x), std::uint8_t(50 * y), 7, std::uint8_t(100 + x)));
    return picture;
}

Picture Sheet()
{
    Picture picture(8, 8);
    for (int i = 0; i < 64; ++i) picture.pixels[std::size_t(i)] = Pixel(std::uint8_t(i), std::uint8_t(255 - i), 9, std::uint8_t(4 * i));
    return picture;
}

class PackListTest : public testing::Test {
protected:
    std::string WriteList(const std::string& text)
    {
        const std::string path = dir.file("pack.list");
        std::ofstream(path) << text;
        return path;
    }

    testsupport::TempDir dir;
};

TEST_F(PackListTest, PacksSpritesTexturesAndTextureSpritesInListOrder)
{
    toolstest::SavePng(Strip(), dir.file("strip.png"));
    toolstest::SavePng(Sheet(), dir.file("sheet.png"));
    Picture single(2, 1, Pixel(1, 2, 3));
    toolstest::SavePng(single, dir.file("single.png"));

    vaultwriter::VaultWriter vault;
    std::string error;
    ASSERT_TRUE(vaultpack::PackList(WriteList("# a sprite of two actions\n"
                                              "sprite HERO 3\n"
                                              "  action walk 1\n"
                                              "  frame strip.png 1 2 0 0 3 4\n"
                                              "  frame strip.png 0 0 3 0 3 4\n"
                                              "\n"
                                              "  action still 2\n"
                                              "  frame " + dir.file("single.png") + " 0 0\n"
                                              "texture SHEET 0 7 sheet.png wrap\n"
                                              "texture SHEET_J 1 8 sheet.png j2k\n"
                                              "texsprite ICON 4\n"
                                              "action NONE 0\n"
                                              "texframe 7 2 4 4 4 1 1\n"),
                                    vault, error))
        << error;

    const Picture strip = Strip();
    const vaultwriter::Sprite hero{
        "HERO", 3,
        {{"walk", 1,
          {RleFrame::FromPicture(vaultpack::CropPicture(strip, 0, 0, 3, 4), 1, 2),
           RleFrame::FromPicture(vaultpack::CropPicture(strip, 3, 0, 3, 4), 0, 0)}},
         {"still", 2, {RleFrame::FromPicture(single)}}}};
    std::string heroPayload, sheetPayload, iconPayload;
    ASSERT_TRUE(vaultwriter::EncodeSpritePayload(hero, heroPayload));
    ASSERT_TRUE(vaultwriter::EncodeTexturePayload({"SHEET", 0, 7, true, vaultwriter::TextureForm::Raw, Sheet()},
                                                  sheetPayload));
    // The hot spot (1, 1) of the rectangle at (2, 4) lies on the sprite's position.
    vaultwriter::EncodeTexSpritePayload({"ICON", 4, {{"NONE", 0, {vaultwriter::TexFrame{0, 7, 2, 4, 4, 4, -3, -5}}}}},
                                        iconPayload);

    const toolstest::ReadVault read = toolstest::ReadRecords(vault.Bytes());
    ASSERT_EQ(read.records.size(), 5u);
    EXPECT_EQ(read.records[0].type, std::uint32_t(vaultwriter::kSpriteRecord));
    EXPECT_EQ(read.records[0].payload, heroPayload);
    EXPECT_EQ(read.records[1].payload, sheetPayload);
    EXPECT_EQ(read.records[2].type, std::uint32_t(vaultwriter::kTextureRecord));
    EXPECT_EQ(read.records[2].payload.substr(0, 20), std::string("SHEET_J\0", 8) + std::string("\1\0\0\0\x08\0\0\0\x02\0\0\0", 12));
    EXPECT_EQ(read.records[2].payload.substr(24, 4), "\xFF\x4F\xFF\x51");
    EXPECT_EQ(read.records[3].payload, iconPayload);

    vaultwriter::PoolCounts pools;
    for (const auto& action : hero.actions)
        for (const RleFrame& frame : action.frames) {
            pools.a += vaultwriter::CountPools(frame).a;
            pools.b += vaultwriter::CountPools(frame).b;
            pools.c += vaultwriter::CountPools(frame).c;
        }
    EXPECT_EQ(read.pools, pools);
}

struct Glyphs {
    std::string name;
    std::int32_t first = 0;
    std::int32_t space = 0;
    std::vector<toolstest::ReadFrame> frames;
};

Glyphs ReadFont(const std::string& payload)
{
    Glyphs glyphs;
    toolstest::ByteReader in(payload);
    glyphs.name = in.String();
    in.LE(4);
    EXPECT_EQ(in.LE(4), 1u) << "one action";
    in.String();
    in.LE(4);
    const std::uint32_t count = in.LE(4);
    for (std::uint32_t i = 0; i < count && !in.Short(); ++i) glyphs.frames.push_back(toolstest::ReadRleFrame(in));
    glyphs.first = in.S32();
    in.LE(2);
    glyphs.space = in.S32();
    EXPECT_TRUE(in.AtEnd());
    return glyphs;
}

bool HasPixels(const RleFrame& frame)
{
    return frame.PixelCount() > 0;
}

TEST_F(PackListTest, RendersOneGlyphFramePerCodeAsTheTextBoxLaysThemOut)
{
    vaultwriter::VaultWriter vault;
    std::string error;
    ASSERT_TRUE(vaultpack::PackList(WriteList(std::string("font SANS 5 ") + kFont + " 14 32 255\n"), vault, error))
        << error;
    const toolstest::ReadVault read = toolstest::ReadRecords(vault.Bytes());
    ASSERT_EQ(read.records.size(), 2u);
    ASSERT_EQ(read.records[0].type, std::uint32_t(vaultwriter::kFontRecord));
    const Glyphs font = ReadFont(read.records[0].payload);

    EXPECT_EQ(font.name, "SANS");
    EXPECT_EQ(font.first, 32);
    EXPECT_EQ(font.space, 32);
    ASSERT_EQ(font.frames.size(), 224u);
    const std::size_t height = font.frames[0].frame.lines.size();
    EXPECT_GE(height, 14u);
    for (std::size_t i = 0; i < font.frames.size(); ++i) {
        const RleFrame& glyph = font.frames[i].frame;
        EXPECT_EQ(glyph.lines.size(), height) << "code " << 32 + i << ": every glyph has the line height";
        EXPECT_EQ(glyph.verticalAdvance, std::int32_t(height)) << "code " << 32 + i;
        EXPECT_EQ(glyph.yOffset, 0) << "code " << 32 + i;
    }

    const RleFrame& space = font.frames[0].frame;
    EXPECT_FALSE(HasPixels(space));
    EXPECT_GT(space.horizontalAdvance, 0);
    for (int code : {int('A'), int('g'), int('~'), 0xE9 /* e acute */}) {
        const toolstest::ReadFrame& glyph = font.frames[std::size_t(code - 32)];
        EXPECT_TRUE(HasPixels(glyph.frame)) << code;
        EXPECT_GT(glyph.frame.horizontalAdvance, 0) << code;
        EXPECT_EQ(glyph.minimum[0], 255) << "white glyphs, code " << code;
        EXPECT_EQ(glyph.flags, 1) << "antialiased edges are translucent, code " << code;
    }
    // 'g' reaches below the baseline, 'A' does not.
    const auto lowestRow = [](const RleFrame& frame) {
        std::size_t lowest = 0;
        for (std::size_t y = 0; y < frame.lines.size(); ++y)
            if (!frame.lines[y].segments.empty()) lowest = y;
        return lowest;
    };
    EXPECT_GT(lowestRow(font.frames['g' - 32].frame), lowestRow(font.frames['A' - 32].frame));
    for (int code = 127; code < 160; ++code) {
        const RleFrame& control = font.frames[std::size_t(code - 32)].frame;
        EXPECT_FALSE(HasPixels(control)) << code;
        EXPECT_EQ(control.horizontalAdvance, 0) << code;
    }
}

struct BadList {
    const char* what;
    std::string list;
    std::string message;
};

// A picture that a renderer cannot take whole is packed, with a warning
// naming the line: the author learns of it when building, not from a player.
TEST_F(PackListTest, WarnsOfPicturesLargerThanTheLargestTexture)
{
    toolstest::SavePng(Picture(2046, 3), dir.file("fits.png"));
    toolstest::SavePng(Picture(3, 2047), dir.file("tall.png"));
    toolstest::SavePng(Picture(2048, 2), dir.file("wide.png"));
    toolstest::SavePng(Picture(2049, 2), dir.file("wider.png"));
    const std::string path =
        WriteList("sprite A 1\naction B 0\nframe fits.png 0 0\nframe tall.png 0 0\n"
                  "frame wide.png 0 0 0 0 2046 2\n"
                  "texture T 0 1 fits.png\ntexture U 0 2 wide.png wrap\n"
                  "texture V 0 3 wide.png\ntexture W 0 4 wider.png wrap\n");
    vaultwriter::VaultWriter vault;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(vaultpack::PackList(path, vault, error, &warnings)) << error;
    const std::vector<std::string> expected = {
        path + ":4: warning: the picture is 3x2047, more than 2046 pixels a side",
        path + ":8: warning: the picture is 2048x2, more than 2046 pixels a side",
        path + ":9: warning: the picture is 2049x2, more than 2048 pixels a side"};
    ASSERT_EQ(warnings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(warnings[i].rfind(expected[i], 0), 0u) << warnings[i];
}

TEST_F(PackListTest, ReportsTheFirstBadLineWithItsNumber)
{
    toolstest::SavePng(Sheet(), dir.file("sheet.png"));
    const std::vector<BadList> cases = {
        {"unknown keyword", "# fine\nsprite A 1\nsprit B 2\n", ":3: unknown keyword 'sprit'"},
        {"missing image", "sprite A 1\naction B 0\nframe nothere.png 0 0\n",
         ":3: cannot read image"},
        {"not a number", "sprite A one\n", ":1: ID is not a whole number: 'one'"},
        {"number out of range", "sprite A 99999999999\n", ":1: ID is not a whole number"},
        {"too few fields", "sprite A\n", ":1: 'sprite' takes NAME ID"},
        {"frame before an action", "sprite A 1\nframe sheet.png 0 0\n",
         ":2: 'frame' outside an action"},
        {"action outside a sprite", "action A 1\n", ":1: 'action' outside a sprite"},
        {"frame in a texture sprite", "texsprite A 1\naction B 0\nframe sheet.png 0 0\n",
         ":3: 'frame' outside"},
        {"rectangle beyond the picture", "sprite A 1\naction B 0\nframe sheet.png 0 0 4 4 5 4\n",
         ":3: rectangle 4,4 5x4 is not inside the picture of 8x8"},
        {"texture option", "texture T 0 1 sheet.png shiny\n", ":1: unknown texture option 'shiny'"},
        {"texture number twice", "texture T 0 1 sheet.png\ntexture U 0 1 sheet.png\n",
         ":2: texture number 1 is used twice"},
        {"unknown texture",
         "texture T 0 1 sheet.png\ntexsprite S 0\naction A 0\ntexframe 2 0 0 1 1 0 0\n",
         ":4: no texture with number 2"},
        {"texture frame beyond its texture",
         "texture T 0 1 sheet.png\ntexsprite S 0\naction A 0\ntexframe 1 0 0 9 1 0 0\n",
         ":4: rectangle"},
        {"missing font", "font F 0 nofont.ttf 12 32 126\n", ":1: cannot open font"},
        {"bad code range", std::string("font F 0 ") + kFont + " 12 200 100\n",
         ":1: character codes"},
        {"sprite name twice", "sprite A 1\naction B 0\nframe sheet.png 0 0\nsprite A 2\n",
         ":4: the sprite name A was given before, on line 1"},
        {"sprite and texture sprite of one name",
         "texture T 0 1 sheet.png\ntexsprite A 0\naction B 0\ntexframe 1 0 0 1 1 0 0\nsprite A 2\n",
         ":5: the sprite name A was given before, on line 2"},
        {"font name twice",
         std::string("font F 0 ") + kFont + " 12 32 33\nfont F 1 " + kFont + " 14 32 33\n",
         ":2: the font name F was given before, on line 1"},
        {"sprite without actions", "sprite A 1\nsprite B 2\naction C 0\nframe sheet.png 0 0\n",
         ":1: sprite A has no frames"},
        {"last sprite without actions", "# end\nsprite A 1\n", ":2: sprite A has no frames"},
        {"action without frames", "sprite A 1\naction B 0\naction C 1\nframe sheet.png 0 0\n",
         ":2: action B of sprite A has no frames"},
        {"texture sprite action without frames",
         "texture T 0 1 sheet.png\ntexsprite S 0\naction B 0\ntexture U 1 2 sheet.png\n",
         ":3: action B of sprite S has no frames"},
    };
    for (const BadList& c : cases) {
        vaultwriter::VaultWriter vault;
        std::string error;
        const std::string path = WriteList(c.list);
        EXPECT_FALSE(vaultpack::PackList(path, vault, error)) << c.what;
        EXPECT_EQ(error.rfind(path, 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    vaultwriter::VaultWriter vault;
    std::string error;
    EXPECT_FALSE(vaultpack::PackList(dir.file("missing.list"), vault, error));
    EXPECT_EQ(error, "cannot open packing list " + dir.file("missing.list"));
}

} // namespace
