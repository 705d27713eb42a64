#include "puzzles/PuzzleXml.h"

#include "app/log/Log.h"
#include "platform/TextValues.h"

#include <tinyxml.h>

#include <optional>
#include <utility>

namespace puzzlexml {

bool readRange(const TiXmlElement* element, const char* name, const std::string& what, float& min,
               float& max)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text) return false;
    const std::string value = text;
    const std::size_t comma = value.find(',');
    const std::optional<float> first = platform::parseFloat(platform::trimmed(value.substr(0, comma)));
    const std::optional<float> second =
        comma == std::string::npos ? first : platform::parseFloat(platform::trimmed(value.substr(comma + 1)));
    if (!first || !second) {
        log_line(ERROR()) << what << ": bad " << name << " '" << value << "'";
        return false;
    }
    min = *first;
    max = *second;
    if (min > max) {
        log_line(WARNING()) << what << ": " << name << " '" << value << "' runs backwards; read as " << max
                            << "," << min;
        std::swap(min, max);
    }
    return true;
}

}  // namespace puzzlexml
