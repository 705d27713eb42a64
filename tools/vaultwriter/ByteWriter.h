#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vaultwriter {

// Appends little-endian values to a byte string: the building block of every
// record, and the tool for tests that hand-build broken payloads.
class ByteWriter {
public:
    void Byte(std::uint8_t value);
    void LE16(std::uint16_t value);
    void LE32(std::uint32_t value);
    void SLE32(std::int32_t value) { LE32(static_cast<std::uint32_t>(value)); }
    // The bytes of text followed by one NUL.
    void String(const std::string& text);
    void Bytes(const std::string& bytes) { m_data += bytes; }
    void Bytes(const void* data, std::size_t count);

    const std::string& Data() const { return m_data; }
    std::string Take() { return std::move(m_data); }

private:
    std::string m_data;
};

} // namespace vaultwriter
