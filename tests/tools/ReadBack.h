#pragma once

#include "tools/vaultwriter/Records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reads back what the writer produced, byte by byte as a vault reader would,
// so the tests check the layout rather than the writer's own code.
namespace toolstest {

class ByteReader {
public:
    explicit ByteReader(const std::string& bytes, std::size_t position = 0) : m_bytes(bytes), m_position(position) {}

    std::uint32_t LE(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value |= std::uint32_t(Byte()) << (8 * i);
        return value;
    }
    std::uint8_t Byte()
    {
        if (m_position >= m_bytes.size()) {
            m_short = true;
            return 0;
        }
        return static_cast<std::uint8_t>(m_bytes[m_position++]);
    }
    std::int32_t S32() { return static_cast<std::int32_t>(LE(4)); }
    std::string String()
    {
        std::string text;
        for (std::uint8_t c = Byte(); c != 0 && !m_short; c = Byte()) text += char(c);
        return text;
    }
    std::string Bytes(std::size_t count)
    {
        std::string out;
        for (std::size_t i = 0; i < count; ++i) out += char(Byte());
        return out;
    }

    std::size_t Position() const { return m_position; }
    void Seek(std::size_t position) { m_position = position; }
    bool Short() const { return m_short; }
    bool AtEnd() const { return m_position == m_bytes.size(); }

private:
    const std::string& m_bytes;
    std::size_t m_position;
    bool m_short = false;
};

class BitReader {
public:
    BitReader(ByteReader& bytes) : m_bytes(bytes) {}

    std::uint32_t Get(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_left == 0) {
                m_current = m_bytes.Byte();
                m_left = 8;
            }
            --m_left;
            value = (value << 1) | ((m_current >> m_left) & 1u);
        }
        return value;
    }

private:
    ByteReader& m_bytes;
    std::uint8_t m_current = 0;
    int m_left = 0;
};

struct ReadFrame {
    std::uint16_t flags = 0;
    std::array<std::uint8_t, 4> minimum{};
    std::array<std::uint8_t, 4> bits{};
    vaultwriter::RleFrame frame;
    std::string lineFlags;    // one digit per line
    std::string segmentFlags; // one digit per segment
};

// Reads one frame record; the pixels are rebuilt as minimum + value.
inline ReadFrame ReadRleFrame(ByteReader& in)
{
    ReadFrame out;
    out.flags = static_cast<std::uint16_t>(in.LE(2));
    out.frame.xOffset = in.S32();
    out.frame.yOffset = in.S32();
    out.frame.width = in.S32();
    const std::uint32_t lines = in.LE(4);
    out.frame.horizontalAdvance = in.S32();
    out.frame.verticalAdvance = in.S32();
    out.frame.extra = in.S32();
    for (std::size_t c = 0; c < 4; ++c) {
        out.minimum[c] = in.Byte();
        out.bits[c] = in.Byte();
    }
    BitReader bits(in);
    for (std::uint32_t y = 0; y < lines && !in.Short(); ++y) {
        vaultwriter::RleLine line;
        out.lineFlags += char('0' + bits.Get(2));
        const std::uint32_t count = bits.Get(int(bits.Get(4)));
        for (std::uint32_t s = 0; s < count && !in.Short(); ++s) {
            vaultwriter::RleSegment segment;
            out.segmentFlags += char('0' + bits.Get(3));
            const int k = int(bits.Get(4));
            segment.first = static_cast<std::uint16_t>(bits.Get(k));
            const std::uint32_t last = bits.Get(k);
            for (std::uint32_t x = segment.first; x <= last && !in.Short(); ++x) {
                std::array<std::uint32_t, 4> channel{};
                for (std::size_t c = 0; c < 4; ++c) channel[c] = out.minimum[c] + bits.Get(out.bits[c]);
                segment.pixels.push_back(vaultwriter::Pixel(std::uint8_t(channel[0]), std::uint8_t(channel[1]),
                                                            std::uint8_t(channel[2]), std::uint8_t(channel[3])));
            }
            line.segments.push_back(segment);
        }
        out.frame.lines.push_back(line);
    }
    return out;
}

struct Record {
    std::uint32_t type;
    std::uint32_t size;
    std::string payload;
};

struct ReadVault {
    std::string magic;
    std::string version;
    vaultwriter::PoolCounts pools;
    std::vector<Record> records; // up to and with the end record
};

// Walks the records by their sizes; the last one read is the end record.
inline ReadVault ReadRecords(const std::string& bytes)
{
    ReadVault vault;
    ByteReader in(bytes);
    vault.magic = in.Bytes(4);
    vault.version = in.String();
    vault.pools.a = in.LE(4);
    vault.pools.b = in.LE(4);
    vault.pools.c = in.LE(4);
    while (!in.Short() && !in.AtEnd()) {
        Record record;
        record.type = in.LE(4);
        record.size = in.LE(4);
        if (record.type != vaultwriter::kEndRecord) record.payload = in.Bytes(record.size);
        vault.records.push_back(record);
        if (record.type == vaultwriter::kEndRecord) break;
    }
    EXPECT_TRUE(in.AtEnd()) << "bytes after the end record";
    return vault;
}

} // namespace toolstest
