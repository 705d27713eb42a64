#pragma once

#include <string>

class TiXmlDocument;

// TinyXML steps over a multi-byte character by the length its first byte
// announces without looking for the end of the text, so a text that ends
// inside such a character is read past its end. Every XML document read
// from outside data goes through these: they give TinyXML the text followed
// by NUL bytes to land on.
namespace tarnsel {

// TiXmlDocument::LoadFile (path): the document is named path, line ends are
// made LF, and a file that cannot be opened gives the same error.
bool loadXmlFile(TiXmlDocument& document, const std::string& path);

// TiXmlDocument::Parse of the text.
void parseXmlText(TiXmlDocument& document, const std::string& text);

}  // namespace tarnsel
