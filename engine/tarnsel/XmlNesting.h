#pragma once

#include <cstddef>
#include <string>

namespace tarnsel {

// How deep TinyXML's parse of text would nest elements, found in one pass
// over the bytes and without recursion: TinyXML parses each element in a
// call of its own and takes time growing with the square of the depth, so a
// deeply nested document must be refused before it reaches TinyXML.
//
// The pass follows TinyXML's own reading of the text (text ends at its
// first NUL, as for TinyXML): comments, CDATA, declarations, processing
// instructions and other "<!" markup, attribute values, character entities
// and, once the document is UTF-8, multi-byte characters are stepped over
// exactly as TinyXML steps over them, so that no tag hidden in them counts
// and none that TinyXML reads is missed. Where TinyXML would stop at an
// error the pass no longer trusts end tags and counts every later start tag
// as one level deeper. The result is never less than the depth TinyXML
// reaches, and equal to it for a document that TinyXML reads whole.
std::size_t xmlNestingDepth(const std::string& text);

}  // namespace tarnsel
