#include "engine/tarnsel/XmlText.h"

#include <tinyxml.h>

namespace tarnsel {
namespace {

// More than the longest step TinyXML takes over a character.
constexpr std::size_t kPadding = 8;

}  // namespace

bool loadXmlStream(TiXmlDocument& document, FILE* file)
{
    if (!file) return document.LoadFile(static_cast<FILE*>(nullptr));
    std::string bytes;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    bytes.append(kPadding, '\0');
    FILE* padded = fmemopen(bytes.data(), bytes.size(), "rb");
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
