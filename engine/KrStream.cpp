#include "engine/KrStream.h"

#include <cstring>

namespace {

// Where an empty stream points, so that a read of 0 bytes yields a valid
// pointer instead of null, which means a short read.
const std::uint8_t kNoBytes[1] = {0};

} // namespace

KrStream::KrStream() : m_data(kNoBytes) {}

KrStream::KrStream(const std::uint8_t* data, std::uint64_t size, std::uint64_t offset)
    : m_data(data ? data : kNoBytes), m_size(data ? size : 0), m_offset(offset)
{
}

bool KrStream::Need(std::uint64_t count)
{
    if (m_failed)
        return false;
    if (count > Remaining()) {
        Fail("unexpected end of data: " + std::to_string(count) + " bytes needed, " +
             std::to_string(Remaining()) + " left");
        return false;
    }
    return true;
}

std::uint8_t KrStream::ReadByte()
{
    if (!Need(1))
        return 0;
    return m_data[m_pos++];
}

std::uint16_t KrStream::ReadLE16()
{
    if (!Need(2))
        return 0;
    const std::uint8_t* p = m_data + m_pos;
    m_pos += 2;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t KrStream::ReadLE32()
{
    if (!Need(4))
        return 0;
    const std::uint8_t* p = m_data + m_pos;
    m_pos += 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t KrStream::ReadSLE32()
{
    const std::uint32_t value = ReadLE32();
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

bool KrStream::ReadString(std::string& out)
{
    out.clear();
    if (m_failed)
        return false;
    const void* nul = std::memchr(m_data + m_pos, 0, Remaining());
    if (!nul) {
        Fail("string without its ending NUL before the end of data");
        return false;
    }
    const std::uint64_t length = static_cast<const std::uint8_t*>(nul) - (m_data + m_pos);
    out.assign(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length + 1;
    return true;
}

bool KrStream::ReadBytes(void* out, std::uint64_t count)
{
    const std::uint8_t* p = Take(count);
    if (!p)
        return false;
    if (count)
        std::memcpy(out, p, count);
    return true;
}

bool KrStream::ReadBytes(std::vector<std::uint8_t>& out, std::uint64_t count)
{
    out.clear();
    const std::uint8_t* p = Take(count);
    if (!p)
        return false;
    out.assign(p, p + count);
    return true;
}

const std::uint8_t* KrStream::Take(std::uint64_t count)
{
    if (!Need(count))
        return nullptr;
    const std::uint8_t* p = m_data + m_pos;
    m_pos += count;
    return p;
}

bool KrStream::Skip(std::uint64_t count)
{
    return Take(count) != nullptr;
}

KrStream KrStream::Sub(std::uint64_t size)
{
    const std::uint64_t start = Position();
    const std::uint8_t* p = Take(size);
    if (!p) {
        KrStream failed;
        failed.m_offset = start;
        failed.m_failed = true;
        failed.m_error = m_error;
        return failed;
    }
    return KrStream(p, size, start);
}

bool KrStream::CheckCount(std::uint64_t count, std::uint64_t bytesEach, const char* what)
{
    if (m_failed)
        return false;
    // Division instead of a product: count and bytesEach come from the file.
    if (bytesEach != 0 && count > Remaining() / bytesEach) {
        Fail(std::string(what) + " count " + std::to_string(count) + " cannot fit in the " +
             std::to_string(Remaining()) + " bytes left");
        return false;
    }
    return true;
}

void KrStream::Fail(const std::string& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_error = reason + " (at offset " + std::to_string(Position()) + ")";
}
