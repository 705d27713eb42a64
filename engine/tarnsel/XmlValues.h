#pragma once

#include "platform/TextValues.h"

#include <cstddef>
#include <string>

class TiXmlDocument;
class TiXmlElement;

// Typed XML attributes and the one way the game opens its XML files. Built
// on platform/TextValues.h; here rather than in platform because it needs
// TinyXML, which the engine links and platform does not. Its lines go to
// standard output like the engine's other lines, which the game's log takes.

namespace tarnsel {

// More than any file of the game needs; TinyXML holds a document in many
// times its size.
constexpr std::size_t kMaxXmlFileBytes = 16u * 1024u * 1024u;

// Far deeper than any file of the game nests its elements. TinyXML parses
// each level in a call of its own, in time growing with the square of the
// depth: a document nested many thousands deep would block the game and
// then overflow its stack.
constexpr std::size_t kMaxXmlDepth = 256;

// Loads the XML file at path (a path for the file system: callers resolve
// data paths first). The document's value becomes path, as with TinyXML's
// own LoadFile, so that files named relative to it are found. Only a regular
// file of at most kMaxXmlFileBytes is read, and only when it nests its
// elements at most kMaxXmlDepth deep (found before TinyXML parses it):
// anything else found at path (a folder, a device, a FIFO, a huge file, a
// document nested too deep) is refused with one WARNING line naming the
// path and why. False when the file is missing, refused, unreadable or not
// XML; the document's error then says which: for the first three it is
// TinyXML's TIXML_ERROR_OPENING_FILE.
bool loadXmlFile(TiXmlDocument& document, const std::string& path);

// The same checks for XML text that does not come from a file: text nested
// deeper than kMaxXmlDepth is refused with the WARNING line, naming name,
// and leaves the error TIXML_ERROR_OPENING_FILE; otherwise the text up to
// its first NUL is parsed. The document's value becomes name. False when
// refused or not XML.
bool parseXmlDocument(TiXmlDocument& document, const std::string& text, const std::string& name);

// Why loadXmlFile or parseXmlDocument refused the file or text last given
// for document, as its WARNING line says without the path ("is not a regular
// file"); empty when it was not refused (read, missing, or not XML).
std::string xmlRefusal(const TiXmlDocument& document);

// Strict reads: true when the attribute is present and the whole text is a
// value of the type (see platform/TextValues.h). An absent attribute leaves
// value alone; a present one that is not such a value leaves it alone too,
// after one WARNING line naming the file, line, element, attribute and text.
bool readIntAttribute(const TiXmlElement* element, const char* name, int& value,
                      platform::IntegerBase base = platform::IntegerBase::Decimal);
bool readFloatAttribute(const TiXmlElement* element, const char* name, float& value);
bool readDoubleAttribute(const TiXmlElement* element, const char* name, double& value);
// An integer, non-zero meaning true.
bool readFlagAttribute(const TiXmlElement* element, const char* name, bool& flag);

// Strict and loose reads of a number that must lie within [minValue,
// maxValue]: a value outside is taken as the nearer end, after one WARNING
// line naming the file, line, element, attribute, the value and the one
// taken. True when the attribute gave a value.
bool readBoundedFloatAttribute(const TiXmlElement* element, const char* name, float& value,
                               float minValue, float maxValue);
bool readBoundedDoubleAttribute(const TiXmlElement* element, const char* name, double& value,
                                double minValue, double maxValue);
bool readBoundedLooseFloatAttribute(const TiXmlElement* element, const char* name, float& value,
                                    float minValue, float maxValue);

// Loose reads, for formats whose numbers are read like atoi and atof: a
// present attribute always gives a value, 0 for text that does not start
// with a number, and nothing is logged. False only when it is absent.
bool readLooseIntAttribute(const TiXmlElement* element, const char* name, int& value);
bool readLooseFloatAttribute(const TiXmlElement* element, const char* name, float& value);
bool readLooseFlagAttribute(const TiXmlElement* element, const char* name, bool& flag);

}  // namespace tarnsel
