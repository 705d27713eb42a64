#include "hiddenobject/HiddenObjectFiles.h"

#include "app/log/Log.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/StateXml.h"

#include <tinyxml.h>

#include <map>
#include <string>

std::vector<std::unique_ptr<HiddenObject>> loadHiddenObjects(HiddenObjectHost* scene,
                                                             const TiXmlElement* statesRoot,
                                                             const TiXmlElement* spritesRoot)
{
    std::vector<std::unique_ptr<HiddenObject>> objects;
    if (!statesRoot) return objects;

    std::map<std::string, const TiXmlElement*> spriteObjects;
    for (const TiXmlElement* object = spritesRoot ? spritesRoot->FirstChildElement("Object")
                                                  : nullptr;
         object; object = object->NextSiblingElement("Object")) {
        spriteObjects[hiddenobjectxml::text(object, "name")] = object;
    }

    // The line of the first HiddenObject of each name.
    std::map<std::string, int> firstLines;
    for (const TiXmlElement* element = statesRoot->FirstChildElement("HiddenObject"); element;
         element = element->NextSiblingElement("HiddenObject")) {
        const std::string name = hiddenobjectxml::text(element, "name");
        if (name.empty()) {
            log_line(WARNING()) << "loadHiddenObjects - a HiddenObject without a name at line "
                                << element->Row() << ", skipped";
            continue;
        }
        const auto first = firstLines.emplace(name, element->Row());
        if (!first.second)
            log_line(WARNING()) << "loadHiddenObjects - two HiddenObjects named <" << name
                                << ">, at lines " << first.first->second << " and "
                                << element->Row()
                                << ": actions and scripts that name it reach the first";
        log_line(DEBUG()) << "Start loading HiddenObject name = <" << name << ">";
        auto object = std::make_unique<HiddenObject>(scene);
        const auto sprite = spriteObjects.find(name);
        object->loadFromXML(element, sprite == spriteObjects.end() ? nullptr : sprite->second);
        objects.push_back(std::move(object));
    }
    for (const auto& object : objects) object->update(0.0f);
    return objects;
}
