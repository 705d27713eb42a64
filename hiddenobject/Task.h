#pragma once

#include <cstdint>
#include <map>
#include <string>

class HiddenObjectHost;
class TiXmlElement;

// One task of a hidden-object scene: objects and the states they must reach,
// the text that describes it and how found objects land on the task bar.
class Task {
public:
    // The values of the type attribute, spelled as the data spells them.
    enum Type : std::int32_t {
        SimpleSprite = 0,
        PlaceObjectOnMatchingContour = 1,
        PlaceObjectInsteadOfMatchingConrour = 2,
        RemoveMatchingContour = 3,
    };

    // id: the task's index as decimal text, until loadFromXML reads its own.
    Task(const std::string& id, HiddenObjectHost* scene);

    // Reads a Task element. Missing required attributes are logged and keep
    // their defaults (an unknown type is SimpleSprite); an Object without a
    // name or a state is skipped (and logged).
    void loadFromXML(const TiXmlElement& element);
    // Whether every object of the task is in its state; objects the scene
    // lacks count as not done, and so does a task whose Objects all failed
    // to load.
    bool isComplete() const;
    // Logs each object or state the task names that the scene lacks.
    void reportUnreachable() const;

    const std::string& getId() const { return m_id; }
    const std::string& getTextId() const { return m_textId; }
    Type getType() const { return m_type; }
    const std::map<std::string, std::string>& getObjects() const { return m_objects; }

private:
    std::string m_id;
    HiddenObjectHost* m_scene;
    std::string m_textId;
    std::map<std::string, std::string> m_objects;
    Type m_type = SimpleSprite;
    bool m_unreadable = false;
};
