#pragma once

#include <string>

class TiXmlDocument;

// TinyXML steps over a multi-byte character by the length its first byte
// announces without looking for the end of the text, so a text that ends
// inside such a character is read past its end. Every XML document read
// from outside data goes through these: they give TinyXML the text followed
// by NUL bytes to land on. Files are opened through loadXmlFile
// (XmlValues.h), which reads them with loadXmlFileText.
namespace tarnsel {

// TiXmlDocument::LoadFile (file) on a file that holds text: line ends are
// made LF.
bool loadXmlFileText(TiXmlDocument& document, std::string text);

// TiXmlDocument::Parse of the text.
void parseXmlText(TiXmlDocument& document, const std::string& text);

}  // namespace tarnsel
