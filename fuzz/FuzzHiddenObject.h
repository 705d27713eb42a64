#pragma once

#include <string>

class TiXmlElement;

// A hidden-object scene as the hidden-object targets play it, in the
// workspace (inside InWorkspace, after sceneTree()).
namespace fuzz {

// Writes the scene's "states.xml" and "sprites.xml", beside its node file:
// the demo's node file of its hidden-object scene unless nodes are given.
void putHiddenObjectFiles(const std::string& states, const std::string& sprites,
                          const std::string& nodes = std::string());

// Makes the scene from the files and, with saved, loads that state into it;
// then it comes on screen, every object is pointed at and pressed, a hint is
// asked for and time passes; its state is saved, loaded back and, after a
// moment, saved again, and the scene is released.
void playHiddenObjectScene(const TiXmlElement* saved);

// Makes the scene from the files and presses its background, a false click
// again and again, a fifth of a second apart; then time runs through any
// penalty that starts, and the scene is released.
void playFalseClicks();

// The "State" element the scene saves after rounds of presses on every
// object, as text.
std::string savedHiddenObjectState(int rounds);

}  // namespace fuzz
