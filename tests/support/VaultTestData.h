#pragma once

#include "engine/resources/KrResourceVault.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <cstdint>
#include <string>

// Vault fixtures written with our own writer library, shared by the vault
// tests, the damaged-vault tests and the load benchmark.
namespace vaulttest {

using vaultwriter::Picture;

// Every channel varies over the picture, and pixels whose x + y is a
// multiple of transparentEvery are transparent (none when it is 0), so
// frames get several segments per line.
inline Picture PatternPicture(int width, int height, int seed, int transparentEvery = 0)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool transparent = transparentEvery > 0 && (x + y) % transparentEvery == 0;
            picture.Set(x, y,
                        vaultwriter::Pixel(std::uint8_t(x * 7 + seed), std::uint8_t(y * 5 + seed * 3),
                                           std::uint8_t((x ^ y) + seed), transparent ? 0 : std::uint8_t(128 + x + y)));
        }
    }
    return picture;
}

inline vaultwriter::Sprite TestSprite(const std::string& name, std::int32_t id, int frames = 2)
{
    vaultwriter::Sprite sprite{name, id, {}};
    vaultwriter::Action walk{"WALK", 1, {}};
    for (int i = 0; i < frames; ++i)
        walk.frames.push_back(vaultwriter::RleFrame::FromPicture(PatternPicture(9 + i, 6, i, 4), 3, 5));
    sprite.actions.push_back(walk);
    sprite.actions.push_back({"STAND", 2, {vaultwriter::RleFrame::FromPicture(PatternPicture(4, 3, 9))}});
    return sprite;
}

inline vaultwriter::Font TestFont(const std::string& name)
{
    vaultwriter::Font font;
    font.sprite.name = name;
    font.sprite.id = 5;
    vaultwriter::Action glyphs{"GLYPHS", 0, {}};
    for (int i = 0; i < 3; ++i) {
        vaultwriter::RleFrame glyph = vaultwriter::RleFrame::FromPicture(PatternPicture(5, 7, i, 3));
        glyph.horizontalAdvance = 6 + i;
        glyph.verticalAdvance = 9;
        glyphs.frames.push_back(glyph);
    }
    font.sprite.actions.push_back(glyphs);
    font.firstCode = 65;
    font.flags = 0x1234;
    font.spaceCode = 32;
    return font;
}

// A small vault with one record of every kind, textures in each form and a
// texture sprite linked to one of them.
inline vaultwriter::VaultWriter EveryRecordVault()
{
    vaultwriter::VaultWriter vault;
    vault.AddSprite(TestSprite("HERO", 1));
    vault.AddTile({"TILE", 2, PatternPicture(5, 4, 1, 3), true});
    vault.AddTile({"OPAQUE_TILE", 3, PatternPicture(3, 2, 2), false});
    vault.AddFont(TestFont("FONT"));
    vault.AddTextData({"TEXT", 7, "some text"});
    vault.AddBinaryData({"BLOB", 8, std::string("\x01\x00\x02", 3)});
    vault.AddSound({"SOUND", 9, vaultwriter::MakeAudioDescription(22050, 0x8010, 1, 512), "\x10\x20\x30\x40"});
    vault.AddTexture({"RAW", 10, 3, false, vaultwriter::TextureForm::Raw, PatternPicture(8, 4, 3, 5)});
    vault.AddTexture({"J2K", 11, 4, true, vaultwriter::TextureForm::Jpeg2000, PatternPicture(6, 5, 4, 3)});
    vault.AddTexSprite({"CURSOR", 12, {{"NONE", 0, {{0, 3, 1, 0, 4, 4, -1, -1, 4, 4, 0}}}}});
    return vault;
}

inline bool LoadBytes(KrResourceVault& vault, const std::string& bytes, ProgressHandler* progress = nullptr)
{
    return vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), progress, "test.dat");
}

} // namespace vaulttest
