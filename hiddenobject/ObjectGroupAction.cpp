#include "hiddenobject/ObjectGroupAction.h"

#include "app/log/Log.h"
#include "hiddenobject/TaskIconName.h"

#include <tinyxml.h>

ObjectGroupAction::ObjectGroupAction(const std::string& action, const std::string& name)
    : m_name(name),
      m_action(action),
      m_actionStates(parseGroupActionStates(action))
{
}

void ObjectGroupAction::addComponent(const std::string& name)
{
    m_remaining.insert(name);
    m_components.insert(name);
}

bool ObjectGroupAction::gather(const std::string& name)
{
    m_remaining.erase(name);
    return m_remaining.empty();
}

bool ObjectGroupAction::isGathered(const std::string& name) const
{
    return m_components.count(name) && !m_remaining.count(name);
}

TiXmlElement* ObjectGroupAction::saveState() const
{
    auto* element = new TiXmlElement("ObjectGroup");
    element->SetAttribute("name", m_name);
    element->SetAttribute("action", m_action);
    for (const std::string& component : m_components) {
        TiXmlElement child("Component");
        child.SetAttribute("name", component);
        child.SetAttribute("gathered", isGathered(component) ? 1 : 0);
        element->InsertEndChild(child);
    }
    return element;
}

void ObjectGroupAction::loadState(const TiXmlElement& element)
{
    m_remaining = m_components;
    for (const TiXmlElement* child = element.FirstChildElement("Component"); child;
         child = child->NextSiblingElement("Component")) {
        const char* name = child->Attribute("name");
        if (!name || !m_components.count(name)) {
            log_line(WARNING()) << "ObjectGroupAction::loadState - group <" << m_name
                                << "> has no component <" << (name ? name : "") << ">";
            continue;
        }
        const char* gathered = child->Attribute("gathered");
        if (gathered && std::string(gathered) == "1") m_remaining.erase(name);
    }
}
