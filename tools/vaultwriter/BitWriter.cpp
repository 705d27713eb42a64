#include "tools/vaultwriter/BitWriter.h"

#include <algorithm>

namespace vaultwriter {

int BitWidth(std::uint32_t value)
{
    int width = 0;
    for (; value != 0; value >>= 1) ++width;
    return width;
}

void BitWriter::Put(std::uint32_t value, int bits)
{
    // Whole chunks per byte: a frame of a large sprite holds millions of values.
    while (bits > 0) {
        const int used = static_cast<int>(m_bitCount % 8);
        if (used == 0) m_bytes.push_back('\0');
        const int room = 8 - used;
        const int take = std::min(room, bits);
        const std::uint32_t chunk = (value >> (bits - take)) & ((1u << take) - 1u);
        m_bytes.back() = static_cast<char>(static_cast<std::uint8_t>(m_bytes.back()) | (chunk << (room - take)));
        bits -= take;
        m_bitCount += static_cast<std::size_t>(take);
    }
}

} // namespace vaultwriter
