#include "tools/vaultwriter/VaultWriter.h"

#include "tools/vaultwriter/ByteWriter.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <fstream>
#include <iostream>

namespace vaultwriter {

namespace {

PoolCounts SpritePools(const Sprite& sprite)
{
    PoolCounts total;
    for (const Action& action : sprite.actions)
        for (const RleFrame& frame : action.frames) {
            const PoolCounts counts = CountPools(frame);
            total.a += counts.a;
            total.b += counts.b;
            total.c += counts.c;
        }
    return total;
}

} // namespace

bool VaultWriter::AddSprite(const Sprite& sprite)
{
    std::string payload;
    if (!EncodeSpritePayload(sprite, payload)) return false;
    AddRecord(kSpriteRecord, static_cast<std::uint32_t>(payload.size()), payload);
    AddPools(SpritePools(sprite));
    return true;
}

bool VaultWriter::AddFont(const Font& font)
{
    std::string payload;
    if (!EncodeFontPayload(font, payload)) return false;
    AddRecord(kFontRecord, static_cast<std::uint32_t>(payload.size()), payload);
    AddPools(SpritePools(font.sprite));
    return true;
}

void VaultWriter::AddTile(const Tile& tile)
{
    std::string payload;
    EncodeTilePayload(tile, payload);
    AddRecord(kTileRecord, static_cast<std::uint32_t>(payload.size()), payload);
    PoolCounts counts;
    counts.a = static_cast<std::uint32_t>(tile.picture.pixels.size());
    AddPools(counts);
}

void VaultWriter::AddTextData(const TextData& text)
{
    std::string payload;
    EncodeTextDataPayload(text, payload);
    AddRecord(kTextDataRecord, static_cast<std::uint32_t>(payload.size()), payload);
}

void VaultWriter::AddBinaryData(const BinaryData& data)
{
    std::string payload;
    EncodeBinaryDataPayload(data, payload);
    AddRecord(kBinaryDataRecord, static_cast<std::uint32_t>(payload.size()), payload);
}

void VaultWriter::AddSound(const Sound& sound)
{
    std::string payload;
    EncodeSoundPayload(sound, payload);
    AddRecord(kSoundRecord, static_cast<std::uint32_t>(payload.size()), payload);
}

bool VaultWriter::AddTexture(const Texture& texture)
{
    std::string payload;
    if (!EncodeTexturePayload(texture, payload)) return false;
    AddRecord(kTextureRecord, static_cast<std::uint32_t>(payload.size()), payload);
    return true;
}

void VaultWriter::AddJpeg2000Texture(const std::string& name, std::int32_t id, std::int32_t number, bool wrap,
                                     const std::string& colourStream, const std::string& alphaStream)
{
    std::string payload;
    EncodeJpeg2000TexturePayload(name, id, number, wrap, colourStream, alphaStream, payload);
    AddRecord(kTextureRecord, static_cast<std::uint32_t>(payload.size()), payload);
}

void VaultWriter::AddTexSprite(const TexSprite& sprite)
{
    std::string payload;
    EncodeTexSpritePayload(sprite, payload);
    AddRecord(kTexSpriteRecord, static_cast<std::uint32_t>(payload.size()), payload);
}

void VaultWriter::AddRawRecord(std::uint32_t type, const std::string& payload)
{
    AddRecord(type, static_cast<std::uint32_t>(payload.size()), payload);
}

void VaultWriter::AddRawRecord(std::uint32_t type, std::uint32_t declaredSize, const std::string& payload)
{
    AddRecord(type, declaredSize, payload);
}

std::string VaultWriter::Bytes() const
{
    ByteWriter w;
    std::string magic = m_magic.substr(0, 4);
    magic.resize(4, '\0');
    w.Bytes(magic);
    w.String(m_version);
    const PoolCounts& pools = m_poolOverride ? *m_poolOverride : m_pools;
    w.LE32(pools.a);
    w.LE32(pools.b);
    w.LE32(pools.c);
    w.Bytes(m_records);
    w.LE32(kEndRecord);
    w.LE32(0);
    return w.Take();
}

bool VaultWriter::WriteFile(const std::string& path) const
{
    const std::string bytes = Bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    if (!file) {
        std::cerr << "vaultwriter: cannot write " << path << "\n";
        return false;
    }
    return true;
}

void VaultWriter::AddRecord(std::uint32_t type, std::uint32_t size, const std::string& payload)
{
    ByteWriter w;
    w.LE32(type);
    w.LE32(size);
    m_records += w.Data();
    m_records += payload;
}

void VaultWriter::AddPools(const PoolCounts& counts)
{
    m_pools.a += counts.a;
    m_pools.b += counts.b;
    m_pools.c += counts.c;
}

} // namespace vaultwriter
