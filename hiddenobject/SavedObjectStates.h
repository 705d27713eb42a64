#pragma once

#include <map>
#include <memory>
#include <vector>

class HiddenObject;
class TiXmlElement;

// The HiddenObject elements of a hidden-object scene's saved state, matched
// to the scene's objects by name: the first saved element of a name goes to
// the first object of that name, the second to the second, and so on.
//
// What the scene's data cannot take is kept as it was saved and written
// back with every save: an element that no object matches, and the element
// of an object that refused one of its saved state indices. Data that lost
// an object or a state, by a damaged file or an update, so costs the player
// nothing once it is mended.
class SavedObjectStates {
public:
    // Loads every saved element of the scene's element into its object.
    void load(const std::vector<std::unique_ptr<HiddenObject>>& objects,
              const TiXmlElement& sceneElement);
    // Appends one HiddenObject element per object, in order, and then the
    // elements that no object matched.
    void save(const std::vector<std::unique_ptr<HiddenObject>>& objects,
              TiXmlElement& sceneElement) const;
    // Forgets what was kept: the objects are going.
    void clear();

private:
    std::map<const HiddenObject*, TiXmlElement> m_keptForObjects;
    std::vector<TiXmlElement> m_unmatched;
};
