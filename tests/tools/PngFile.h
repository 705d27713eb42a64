#pragma once

#include "tools/vaultwriter/Picture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

// Saves a picture as an RGBA PNG file for the packer to read. The image data
// goes into stored (uncompressed) deflate blocks, which needs no library.
namespace toolstest {

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BE32(std::uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string Chunk(const std::string& kind, const std::string& data)
{
    return BE32(std::uint32_t(data.size())) + kind + data + BE32(Crc32(kind + data));
}

inline std::string Zlib(const std::string& raw)
{
    std::string out("\x78\x01", 2);
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        out += char(at + n == raw.size() ? 1 : 0);
        out += {char(n), char(n >> 8), char(~n), char(~n >> 8)};
        out += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    return out + BE32((b << 16) | a);
}

inline void SavePng(const vaultwriter::Picture& picture, const std::string& path)
{
    std::string raw;
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            raw += {char(vaultwriter::RedOf(p)), char(vaultwriter::GreenOf(p)), char(vaultwriter::BlueOf(p)),
                    char(vaultwriter::AlphaOf(p))};
        }
    }
    const std::string header = BE32(std::uint32_t(picture.width)) + BE32(std::uint32_t(picture.height)) +
                               std::string("\x08\x06\0\0\0", 5);
    std::ofstream file(path, std::ios::binary);
    file << "\x89PNG\r\n\x1a\n" << Chunk("IHDR", header) << Chunk("IDAT", Zlib(raw)) << Chunk("IEND", "");
}

} // namespace toolstest
