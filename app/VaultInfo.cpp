#include "app/VaultInfo.h"

#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

void VaultInfo::loadFromXML(const TiXmlElement* element)
{
    if (const char* id = element->Attribute("id")) m_id = id;
    // Like every numeric attribute of the scene list: its leading digits, so
    // text that is no number reads as 0.
    tarnsel::readLooseFlagAttribute(element, "persistent", m_persistent);
}
