#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vaultwriter {

// Number of binary digits of value: 0 for 0, floor(log2 value) + 1 otherwise.
int BitWidth(std::uint32_t value);

// Bit stream written most significant bit first, as run-length frames store
// their lines. The last byte is padded with 0 bits.
class BitWriter {
public:
    // Appends the low bits of value (0 to 32 bits; 0 bits writes nothing).
    // Higher bits of value must be 0.
    void Put(std::uint32_t value, int bits);

    const std::string& Bytes() const { return m_bytes; }
    std::size_t BitCount() const { return m_bitCount; }

private:
    std::string m_bytes;
    std::size_t m_bitCount = 0;
};

} // namespace vaultwriter
