#include "hiddenobject/Task.h"

#include "app/log/Log.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"

#include <tinyxml.h>

namespace {

const char* const kTypeNames[] = {"SimpleSprite", "PlaceObjectOnMatchingContour",
                                  "PlaceObjectInsteadOfMatchingConrour", "RemoveMatchingContour"};

}  // namespace

Task::Task(const std::string& id, HiddenObjectHost* scene) : m_id(id), m_scene(scene) {}

void Task::loadFromXML(const TiXmlElement& element)
{
    const char* id = element.Attribute("id");
    const char* textId = element.Attribute("textId");
    const char* type = element.Attribute("type");
    if (!id || !textId || !type)
        log_line(ERROR()) << "Task::loadFromXML - task " << m_id
                          << " lacks one of the attributes id, textId, type";
    if (id) m_id = id;
    if (textId) m_textId = textId;
    m_type = SimpleSprite;
    if (type) {
        for (int i = 0; i < 4; ++i)
            if (kTypeNames[i] == std::string(type)) m_type = static_cast<Type>(i);
    }

    bool objectGiven = false;
    for (const TiXmlElement* object = element.FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        objectGiven = true;
        const char* name = object->Attribute("name");
        const char* state = object->Attribute("state");
        if (!name || !*name || !state || !*state) {
            log_line(ERROR()) << "Task::loadFromXML - task <" << m_id
                              << "> has an Object without name or state";
            continue;
        }
        m_objects[name] = state;
    }
    // With nothing to check the task would count as done at once and the
    // scene would finish before the player saw it.
    m_unreadable = objectGiven && m_objects.empty();
    if (m_unreadable)
        log_line(ERROR()) << "Task::loadFromXML - task <" << m_id
                          << ">: none of its Objects could be read, it never counts as done";
}

void Task::reportUnreachable() const
{
    for (const auto& [name, state] : m_objects) {
        HiddenObject* object = m_scene ? m_scene->getHiddenObject(name) : nullptr;
        if (!object) {
            log_line(ERROR()) << "Task <" << m_id << "> names HiddenObject <" << name
                              << ">, which the scene lacks: the task can never be done";
        } else if (!object->getStateByName(state)) {
            log_line(ERROR()) << "Task <" << m_id << "> names state <" << state
                              << "> of HiddenObject <" << name
                              << ">, which it lacks: the task can never be done";
        }
    }
}

bool Task::isComplete() const
{
    if (m_unreadable) return false;
    for (const auto& [name, state] : m_objects) {
        HiddenObject* object = m_scene ? m_scene->getHiddenObject(name) : nullptr;
        const HiddenObjectState* current = object ? object->getCurrentState() : nullptr;
        if (!current || current->getName() != state) return false;
    }
    return true;
}
