#pragma once

#include <string>
#include <vector>

namespace tarnsel {

// 8-bit text is Latin-1: byte b is the character U+00bb.
std::wstring toWideString(const std::string& text);

// The reverse of toWideString; empty when the text holds a character above
// U+00FF, which 8-bit text cannot carry.
std::string toNarrowString(const std::wstring& text);

// Empties parts, then appends the non-empty pieces of text between dots, in
// order: "a..b." gives "a" and "b".
void splitByDots(const std::string& text, std::vector<std::string>& parts);

// Upper-case copy by the Latin-1 rules, the same whatever locale is set:
// a..z and the accented small letters 0xE0..0xFE (not 0xF7, the division
// sign) become their capitals; every other byte is kept.
std::string stringToUpper(const std::string& text);

}  // namespace tarnsel
