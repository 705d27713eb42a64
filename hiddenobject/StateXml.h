#pragma once

#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

#include <string>

// Attribute reads of states.xml, sprites.xml and the saved object state,
// where an absent or empty attribute keeps the default.
namespace hiddenobjectxml {

inline std::string text(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? std::string(value) : std::string();
}

inline bool has(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value && *value;
}

// Present, not empty and a whole number: value is set. A malformed number
// keeps value and is logged by the strict read.
inline bool readInt(const TiXmlElement* element, const char* name, int& value)
{
    return has(element, name) && tarnsel::readIntAttribute(element, name, value);
}

inline bool readFloat(const TiXmlElement* element, const char* name, float& value)
{
    return has(element, name) && tarnsel::readFloatAttribute(element, name, value);
}

inline bool readFlag(const TiXmlElement* element, const char* name, bool& flag)
{
    return has(element, name) && tarnsel::readFlagAttribute(element, name, flag);
}

}  // namespace hiddenobjectxml
