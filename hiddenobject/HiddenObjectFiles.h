#pragma once

#include <memory>
#include <vector>

class HiddenObject;
class HiddenObjectHost;
class TiXmlElement;

// The objects of a hidden-object scene, in the order of states.xml, from the
// roots of states.xml (HiddenObjectScene) and sprites.xml (HOSceneSprites,
// may be null). Each object is matched to the sprites.xml Object of its name
// (a later duplicate replaces an earlier one); sprites.xml entries that name
// no object are unused. A HiddenObject without a name is skipped; a second
// one of a name is loaded and logged. Every object gets one update of no
// time.
std::vector<std::unique_ptr<HiddenObject>> loadHiddenObjects(HiddenObjectHost* scene,
                                                             const TiXmlElement* statesRoot,
                                                             const TiXmlElement* spritesRoot);
