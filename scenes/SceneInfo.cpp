#include "scenes/SceneInfo.h"

#include "app/log/Log.h"
#include "engine/tarnsel/XmlValues.h"

#include <tinyxml.h>

#include <algorithm>

namespace {

void readText(const TiXmlElement* element, const char* name, std::string& text)
{
    if (const char* value = element->Attribute(name)) text = value;
}

bool holds(const std::vector<const TiXmlElement*>& elements, const TiXmlElement* element)
{
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}

}  // namespace

void SceneInfo::loadFromXML(const TiXmlElement* element, bool included)
{
    std::vector<const TiXmlElement*> expanding;
    std::vector<const TiXmlElement*> expanded;
    load(element, included, expanding, expanded);
}

void SceneInfo::load(const TiXmlElement* element, bool included, std::vector<const TiXmlElement*>& expanding,
                     std::vector<const TiXmlElement*>& expanded)
{
    if (!included) {
        readText(element, "id", m_id);
        readText(element, "type", m_type);
        readText(element, "dataFolder", m_dataFolder);
        // The list's numbers are read like atoi and atof: from their leading
        // digits, so text that is no number reads as 0.
        tarnsel::readLooseFlagAttribute(element, "luaInit", m_luaInit);
        tarnsel::readBoundedLooseFloatAttribute(element, "fadeInTime", fadeInTime, 0.0f,
                                                MAX_FADE_TIME);
        tarnsel::readBoundedLooseFloatAttribute(element, "fadeOutTime", fadeOutTime, 0.0f,
                                                MAX_FADE_TIME);
        tarnsel::readLooseFlagAttribute(element, "persistent", persistent);
        tarnsel::readLooseFlagAttribute(element, "modal", modal);
        tarnsel::readLooseFlagAttribute(element, "skipByMouseDisable", skipByMouseDisable);
        tarnsel::readLooseFlagAttribute(element, "skipByAnimFinish", skipByAnimFinish);
    }
    expanding.push_back(element);
    expanded.push_back(element);

    for (const TiXmlElement* vault = element->FirstChildElement("Vault"); vault;
         vault = vault->NextSiblingElement("Vault")) {
        auto info = std::make_unique<VaultInfo>();
        info->loadFromXML(vault);
        // A nameless vault could only ever fail to load; the scene does
        // without it.
        if (info->getId().empty()) {
            log_line(WARNING()) << "SceneInfo::loadFromXML: Vault without id in scenes.xml, scene id = " << m_id;
            continue;
        }
        m_vaults.push_back(std::move(info));
    }
    for (const TiXmlElement* animations = element->FirstChildElement("Animations"); animations;
         animations = animations->NextSiblingElement("Animations")) {
        if (const char* fileName = animations->Attribute("filename")) m_animations.push_back(fileName);
    }
    for (const TiXmlElement* includeElement = element->FirstChildElement("Include"); includeElement;
         includeElement = includeElement->NextSiblingElement("Include")) {
        include(includeElement, expanding, expanded);
    }
    expanding.pop_back();
}

void SceneInfo::include(const TiXmlElement* includeElement, std::vector<const TiXmlElement*>& expanding,
                        std::vector<const TiXmlElement*>& expanded)
{
    const char* id = includeElement->Attribute("id");
    const TiXmlElement* found = nullptr;
    if (id && includeElement->Parent() && includeElement->Parent()->Parent()) {
        const TiXmlNode* list = includeElement->Parent()->Parent();
        for (const TiXmlElement* scene = list->FirstChildElement("Scene"); scene && !found;
             scene = scene->NextSiblingElement("Scene")) {
            const char* sceneId = scene->Attribute("id");
            if (sceneId && std::string(sceneId) == id) found = scene;
        }
    }
    if (!found) {
        log_line(ERROR()) << "SceneInfo::loadFromXML: wrong Include declaration in scenes.xml, scene id = " << m_id;
        return;
    }
    // A scene that includes itself, directly or along a chain, would be
    // expanded without end.
    if (holds(expanding, found)) {
        log_line(ERROR()) << "SceneInfo::loadFromXML: Include cycle in scenes.xml, scene id = " << m_id
                          << ", include id = " << id;
        return;
    }
    // Reached a second way, its entries are here already; taking them again
    // would only repeat them, and chains of such diamonds would grow
    // exponentially.
    if (holds(expanded, found)) return;
    load(found, true, expanding, expanded);
}
