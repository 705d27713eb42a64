#include "engine/KrRGBA.h"

#include "engine/tarnsel/ErrorLine.h"

#include <algorithm>

namespace {

std::uint8_t clampByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void KrRGBA::Set(int r, int g, int b, int a)
{
    red = clampByte(r);
    green = clampByte(g);
    blue = clampByte(b);
    alpha = clampByte(a);
}

bool KrRGBA::FromString(const std::string& text)
{
    red = green = blue = alpha = 0;
    const std::size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
    const std::size_t digits = text.size() - start;
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    bool wellFormed = digits == 6 || digits == 8;
    for (std::size_t i = 0; wellFormed && i < digits; i += 2) {
        const int high = hexDigit(text[start + i]);
        const int low = hexDigit(text[start + i + 1]);
        wellFormed = high >= 0 && low >= 0;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (!wellFormed) {
        tarnsel::printError("KrRGBA::FromString - not a colour <%s>", text.c_str());
        return false;
    }
    red = bytes[0];
    green = bytes[1];
    blue = bytes[2];
    alpha = bytes[3];
    return true;
}
