#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KrNodeTree;

// What the targets that load scenes share, made once per process in the
// workspace (call them inside InWorkspace): no game around the scenes, a Lua
// manager whose start-up
// script compiles no code from the data, so that no input runs a script of
// its own; a node tree that active scenes hang their nodes in; and vaults of
// test sprites loaded by the resource manager: "common.dat",
// "particles.dat", and "boathouse.dat" with a sprite for every name the
// demo's hidden-object scene uses.
namespace fuzz {

KrNodeTree& sceneTree();

// Collects the garbage the run left in Lua, so that the memory a run keeps
// is a leak and the leak check runs only then. Called when a run's scene is
// gone.
void collectRunGarbage();

// A mouse event of type (motion, or the left button going down or up) at
// (x, y), as SDL's event pump makes it.
SDL_Event mouseEvent(Uint8 type, int x, int y);

// A press and release of the left button at (x, y), after a motion there,
// given to the scene tree's widgets as the game's event pump gives them.
void clickWidgets(int x, int y);
// A press at from, motion to to and a release there.
void dragWidgets(int fromX, int fromY, int toX, int toY);

// The bytes cut at NUL bytes into at most count parts; the last part keeps
// the rest, NUL bytes and all. Missing parts are empty.
std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t count);

// The text of a file of the demo's data, for seeds and fixed scene files;
// read once per process.
const std::string& demoFile(const std::string& path);

}  // namespace fuzz
