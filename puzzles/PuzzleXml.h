#pragma once

#include <string>

class TiXmlElement;

namespace puzzlexml {

// "min,max", or one number for both ends. A pair given the wrong way round
// is put right with a WARNING naming what, so that a clamp to the range
// stays within it. False (with an ERROR line) for text that is not such a
// range; the range is then left alone.
bool readRange(const TiXmlElement* element, const char* name, const std::string& what, float& min,
               float& max);

}  // namespace puzzlexml
