#include "engine/tarnsel/Latin1.h"

#include <array>
#include <cstdint>

namespace tarnsel {

namespace {

enum : std::uint8_t { LETTER = 1, DIGIT = 2, PUNCTUATION = 4, SPACE = 8 };

constexpr std::array<std::uint8_t, 256> makeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (unsigned c = 0x21; c <= 0x7E; ++c) classes[c] = PUNCTUATION;
    for (unsigned c = 0xA1; c <= 0xBF; ++c) classes[c] = PUNCTUATION;
    for (unsigned c = 'A'; c <= 'Z'; ++c) classes[c] = LETTER;
    for (unsigned c = 'a'; c <= 'z'; ++c) classes[c] = LETTER;
    for (unsigned c = '0'; c <= '9'; ++c) classes[c] = DIGIT;
    classes[0xAA] = LETTER;
    classes[0xB5] = LETTER;
    classes[0xBA] = LETTER;
    for (unsigned c = 0xC0; c <= 0xFF; ++c) classes[c] = LETTER;
    classes[0xD7] = PUNCTUATION;
    classes[0xF7] = PUNCTUATION;
    for (unsigned c = 0x09; c <= 0x0D; ++c) classes[c] = SPACE;
    classes[0x20] = SPACE;
    classes[0x85] = SPACE;
    classes[0xA0] = SPACE;
    return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

bool hasClass(unsigned code, std::uint8_t kind)
{
    return code < kClasses.size() && (kClasses[code] & kind) != 0;
}

}  // namespace

bool isLatin1Letter(unsigned code)
{
    return hasClass(code, LETTER);
}

bool isLatin1Digit(unsigned code)
{
    return hasClass(code, DIGIT);
}

bool isLatin1Punctuation(unsigned code)
{
    return hasClass(code, PUNCTUATION);
}

bool isLatin1Space(unsigned code)
{
    return hasClass(code, SPACE);
}

}  // namespace tarnsel
