#include "app/VaultInfo.h"

#include <tinyxml.h>

#include <cstdlib>

void VaultInfo::loadFromXML(const TiXmlElement* element)
{
    if (const char* id = element->Attribute("id")) m_id = id;
    // Like every numeric attribute of the scene list: its leading digits, so
    // text that is no number reads as 0.
    if (const char* persistent = element->Attribute("persistent")) m_persistent = std::atoi(persistent) != 0;
}
