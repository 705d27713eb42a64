#include "engine/tarnsel/Strings.h"

namespace tarnsel {
namespace {

bool isLatin1SmallLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

}  // namespace

std::wstring toWideString(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
    return wide;
}

std::string toNarrowString(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) {
        const auto code = static_cast<unsigned long>(c);
        if (code > 0xFF) return std::string();
        narrow.push_back(static_cast<char>(code));
    }
    return narrow;
}

void splitByDots(const std::string& text, std::vector<std::string>& parts)
{
    parts.clear();
    std::string::size_type start = 0;
    while (start <= text.size()) {
        std::string::size_type dot = text.find('.', start);
        if (dot == std::string::npos) dot = text.size();
        if (dot > start) parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

std::string stringToUpper(const std::string& text)
{
    // The small and capital letters of Latin-1 lie 0x20 apart.
    std::string upper(text);
    for (char& c : upper) {
        const auto byte = static_cast<unsigned char>(c);
        if (isLatin1SmallLetter(byte)) c = static_cast<char>(byte - 0x20);
    }
    return upper;
}

}  // namespace tarnsel
