#include "hiddenobject/SavedObjectStates.h"

#include "app/log/Log.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/StateXml.h"

#include <tinyxml.h>

#include <string>

namespace {

// The object that is the count-th (from 0) of the objects of that name.
HiddenObject* findNamed(const std::vector<std::unique_ptr<HiddenObject>>& objects,
                        const std::string& name, int count)
{
    for (const auto& object : objects) {
        if (object->getName() == name && count-- == 0) return object.get();
    }
    return nullptr;
}

}  // namespace

void SavedObjectStates::load(const std::vector<std::unique_ptr<HiddenObject>>& objects,
                             const TiXmlElement& sceneElement)
{
    clear();
    std::map<std::string, int> seen;
    for (const TiXmlElement* child = sceneElement.FirstChildElement("HiddenObject"); child;
         child = child->NextSiblingElement("HiddenObject")) {
        const std::string name = hiddenobjectxml::text(child, "name");
        const int count = seen[name]++;
        HiddenObject* object = findNamed(objects, name, count);
        if (!object) {
            log_line(WARNING()) << "SavedObjectStates::load - no HiddenObject <" << name
                                << "> of the scene takes saved state " << count + 1
                                << " of that name; the profile keeps it as saved";
            m_unmatched.push_back(*child);
        } else if (!object->loadState(child)) {
            log_line(WARNING()) << "SavedObjectStates::load - the saved state of HiddenObject <"
                                << name
                                << "> does not fit the scene's data; the profile keeps it as saved";
            m_keptForObjects.emplace(object, *child);
        }
    }
}

void SavedObjectStates::save(const std::vector<std::unique_ptr<HiddenObject>>& objects,
                             TiXmlElement& sceneElement) const
{
    for (const auto& object : objects) {
        const auto kept = m_keptForObjects.find(object.get());
        if (kept != m_keptForObjects.end()) {
            sceneElement.InsertEndChild(kept->second);
            continue;
        }
        TiXmlElement child("HiddenObject");
        child.SetAttribute("name", object->getName());
        object->saveState(&child);
        sceneElement.InsertEndChild(child);
    }
    for (const TiXmlElement& element : m_unmatched) sceneElement.InsertEndChild(element);
}

void SavedObjectStates::clear()
{
    m_keptForObjects.clear();
    m_unmatched.clear();
}
