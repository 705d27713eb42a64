#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Game;
class SceneManager;
struct lua_State;

namespace fuzz {

class ScriptApiCalls;

// The world a script-API fuzz input plays in, made afresh for every input
// so that each starts from the same state: a game without a window (scripts
// reach it as `game`), a scene manager over the demo's scene list and node
// files (and a scene of the stage's own, Workshop), with vaults of plain
// sprites and fonts, and the Lua manager's state with the whole script API.
// Its global table V is the pool of values the calls take their arguments
// from: V[1] is the game, V[2] the scene manager.
//
// Opening a Lua state and registering the API costs more than most inputs,
// so the state is opened once: the expression code of every scene is
// compiled in it first, and its globals are kept; each input gets it with
// the collector stopped, as a new state is, and leaves it with those globals
// restored and everything else collected.
//
// Besides the API the state holds the table `harness`, what the game's main
// loop does between scripts:
//   harness.frame(seconds)       one frame: the scenes update
//   harness.key(symbol, down)    a key event, to the widgets and the game
//   harness.move(x, y), harness.down(x, y), harness.up(x, y)
//                                mouse events of the left button, the same way
//   harness.cutScene()           the cut-scene "FuzzCut", made and initialised
//                                on first use: the scene manager holds it; it
//                                runs on the frames' clock and plays the
//                                animations of data/animations/fuzzcut.xml,
//                                whose events come several to a frame
//   harness.expect(condition, what)
//                                for hand-written inputs: a finding (an
//                                abort) when the condition does not hold
// Frames and input come only from the top level of the input's script,
// never from inside a call the game made into Lua, as in the game. The
// standard functions that reach files, the process or the binding's
// internals are not there, and a run stops after a bounded number of Lua
// instructions and frames: an input can neither reach outside nor hang.
//
// Tearing down goes as the game's shutdown goes: the scenes are released,
// what Lua owns is deleted (the collection after the globals are restored)
// and what is left in the node tree is deleted. Profiles changed by the
// input are made afresh. Then every key and the mouse are sent once more: a
// widget or handler that stayed registered after its object was deleted
// shows as a read of freed memory within this input, not in a later one.
//
// Last, the world is checked against what it was before the stage was made:
// the Lua globals, the nodes of the tree, the scene manager (none), the Lua
// stack and hook, the event manager's widgets and held button, and the
// profiles' active slot. What an input left there would reach the inputs
// after it and make a finding depend on them: the process stops with a
// message naming the difference.
class ScriptStage {
public:
    ScriptStage();
    ~ScriptStage();
    ScriptStage(const ScriptStage&) = delete;
    ScriptStage& operator=(const ScriptStage&) = delete;

    // The calls the decoder chooses from, read once per process.
    static const ScriptApiCalls& calls();
    // The strings the decoder passes: names of the scenes, nodes, sprites,
    // fonts, events and handler functions of the stage, and a few odd ones.
    static const std::vector<std::string>& names();
    // The Lua functions the game calls by name that an input may define:
    // event actions, the scenes' init functions and the hidden-object scene's
    // handlers.
    static const std::vector<std::string>& handlers();

    // Runs a chunk of Lua; false when it raised an error.
    bool run(const std::string& chunk);
    // The registered class of the object in V[slot]; empty when it holds none.
    std::string slotClass(int slot) const;

    // What the harness functions do.
    void frame(float seconds);
    void key(int symbol, bool down);
    void mouse(Uint8 type, int x, int y);
    void pushCutScene();

private:
    // What lies outside the stage's own objects and an input can change.
    struct World {
        int treeNodes = 0;
        const SceneManager* sceneManager = nullptr;
        int luaTop = 0;
        bool luaHooked = false;
        std::size_t focusCandidates = 0;
        int heldButton = 0;
        int activeProfile = -1;
        bool initializedProfile = false;
    };
    static World world();
    // Stops the process when the world or the Lua globals differ from what
    // they were before the stage.
    void checkRestored() const;

    void send(const SDL_Event& event);
    void sendEveryKeyAndTheMouse();

    std::unique_ptr<Game> m_game;
    std::unique_ptr<SceneManager> m_scenes;
    lua_State* m_state = nullptr;
    int m_frames = 0;
    World m_before;
};

}  // namespace fuzz
