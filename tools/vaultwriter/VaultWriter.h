#pragma once

#include "tools/vaultwriter/Records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vaultwriter {

// Builds a vault file: header, the records in the order they were added, and
// the end record. The header's pool counts are the exact totals of the
// added frames and tiles unless overridden.
//
//   vaultwriter::VaultWriter vault;
//   vaultwriter::Sprite sprite{"ARROW", 1, {{"NONE", 0, {RleFrame::FromPicture(picture)}}}};
//   vault.AddSprite(sprite);
//   std::string bytes = vault.Bytes();
//
// The Add operations that can fail return false (printing why on standard
// error) and add nothing.
class VaultWriter {
public:
    bool AddSprite(const Sprite& sprite);
    bool AddFont(const Font& font);
    void AddTile(const Tile& tile);
    void AddTextData(const TextData& text);
    void AddBinaryData(const BinaryData& data);
    void AddSound(const Sound& sound);
    bool AddTexture(const Texture& texture);
    void AddJpeg2000Texture(const std::string& name, std::int32_t id, std::int32_t number, bool wrap,
                            const std::string& colourStream, const std::string& alphaStream);
    void AddTexSprite(const TexSprite& sprite);

    // A record of any type (also unknown ones, or an end record in the
    // middle) with the payload as given. Its size field is the payload's
    // length, or declaredSize when given. Raw records do not enter the pool
    // counts.
    void AddRawRecord(std::uint32_t type, const std::string& payload);
    void AddRawRecord(std::uint32_t type, std::uint32_t declaredSize, const std::string& payload);

    // Header fields. The magic is its first 4 bytes, padded with NUL bytes.
    void SetMagic(const std::string& magic) { m_magic = magic; }
    void SetVersion(const std::string& version) { m_version = version; }
    // Header counts written instead of the computed ones.
    void OverridePoolCounts(const PoolCounts& counts) { m_poolOverride = counts; }

    // The exact counts of the content added so far.
    const PoolCounts& ComputedPoolCounts() const { return m_pools; }

    // The whole file.
    std::string Bytes() const;
    // Writes Bytes() to path; false (and why on standard error) when the file
    // cannot be written.
    bool WriteFile(const std::string& path) const;

private:
    void AddRecord(std::uint32_t type, std::uint32_t size, const std::string& payload);
    void AddPools(const PoolCounts& counts);

    std::string m_magic = "ORVT";
    std::string m_version = "1.0";
    std::optional<PoolCounts> m_poolOverride;
    PoolCounts m_pools;
    std::string m_records;
};

} // namespace vaultwriter
