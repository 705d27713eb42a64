#pragma once

#include <string>

class TiXmlNode;

// An object that keeps its own state in the active profile's saved state.
// The profile manager hands it its State element: the object owns what goes
// inside, the manager owns the element and the file.
class StoryStateObject {
public:
    virtual ~StoryStateObject() = default;

    // The key of the object's State element; unique among everything saved.
    virtual std::string getStateName() const = 0;
    virtual void loadState(TiXmlNode* state) = 0;
    // The element arrives empty of children (its attributes stay).
    virtual void saveState(TiXmlNode* state) = 0;
};
