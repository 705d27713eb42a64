#include "engine/tarnsel/XmlText.h"

#include "platform/AtomicFile.h"

#include <tinyxml.h>

#include <cstdio>

namespace tarnsel {
namespace {

// More than the longest step TinyXML takes over a character.
constexpr std::size_t kPadding = 8;

}  // namespace

bool loadXmlFile(TiXmlDocument& document, const std::string& path)
{
    document.SetValue(path);
    std::string bytes;
    // LoadFile of no file sets the error it gives for a file that cannot be
    // opened.
    if (!platform::readWholeFile(path, bytes)) return document.LoadFile(static_cast<FILE*>(nullptr));
    bytes.append(kPadding, '\0');
    FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    const bool loaded = document.LoadFile(file);
    if (file) std::fclose(file);
    return loaded;
}

void parseXmlText(TiXmlDocument& document, const std::string& text)
{
    const std::string padded = text + std::string(kPadding, '\0');
    document.Parse(padded.c_str());
}

}  // namespace tarnsel
