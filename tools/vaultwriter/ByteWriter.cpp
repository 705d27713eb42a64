#include "tools/vaultwriter/ByteWriter.h"

namespace vaultwriter {

void ByteWriter::Byte(std::uint8_t value)
{
    m_data.push_back(static_cast<char>(value));
}

void ByteWriter::LE16(std::uint16_t value)
{
    Byte(std::uint8_t(value));
    Byte(std::uint8_t(value >> 8));
}

void ByteWriter::LE32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) Byte(std::uint8_t(value >> shift));
}

void ByteWriter::String(const std::string& text)
{
    m_data += text;
    m_data.push_back('\0');
}

void ByteWriter::Bytes(const void* data, std::size_t count)
{
    m_data.append(static_cast<const char*>(data), count);
}

} // namespace vaultwriter
