#include "engine/tarnsel/XmlText.h"

#include <tinyxml.h>

#include <cstdio>

namespace tarnsel {
namespace {

// More than the longest step TinyXML takes over a character.
constexpr std::size_t kPadding = 8;

}  // namespace

bool loadXmlFileText(TiXmlDocument& document, std::string text)
{
    text.append(kPadding, '\0');
    FILE* padded = fmemopen(text.data(), text.size(), "rb");
    const bool loaded = document.LoadFile(padded);
    if (padded) std::fclose(padded);
    return loaded;
}

void parseXmlText(TiXmlDocument& document, const std::string& text)
{
    const std::string padded = text + std::string(kPadding, '\0');
    document.Parse(padded.c_str());
}

}  // namespace tarnsel
