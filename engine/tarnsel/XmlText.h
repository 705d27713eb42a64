#pragma once

#include <cstdio>
#include <string>

class TiXmlDocument;

// TinyXML steps over a multi-byte character by the length its first byte
// announces without looking for the end of the text, so a text that ends
// inside such a character is read past its end. Every XML document read
// from outside data goes through these: they give TinyXML the text followed
// by NUL bytes to land on. Files are opened through loadXmlFile
// (XmlValues.h), which reads them with loadXmlStream.
namespace tarnsel {

// TiXmlDocument::LoadFile (file) on what is left of the open file: line ends
// are made LF; a null file gives the error of a file that cannot be opened.
bool loadXmlStream(TiXmlDocument& document, FILE* file);

// TiXmlDocument::Parse of the text.
void parseXmlText(TiXmlDocument& document, const std::string& text);

}  // namespace tarnsel
