// A hidden-object scene's saved state (the "State" element of a profile),
// fed to the demo's hidden-object scene as the scene manager feeds it: its
// objects, task bar and inventory take it, and the scene is then played and
// saved as HiddenObjectTarget plays it.
#include "engine/tarnsel/XmlValues.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "fuzz/FuzzHiddenObject.h"

#include <tinyxml.h>

namespace fuzz {
namespace {

void putDemoFiles()
{
    putHiddenObjectFiles(demoFile("scenes/boathouse/states.xml"),
                         demoFile("scenes/boathouse/sprites.xml"));
}

void run(const std::uint8_t* data, std::size_t size)
{
    TiXmlDocument saved;
    tarnsel::parseXmlDocument(saved, std::string(reinterpret_cast<const char*>(data), size),
                              "profile0.xml");
    InWorkspace inWorkspace;
    sceneTree();
    putDemoFiles();
    playHiddenObjectScene(saved.RootElement());
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    InWorkspace inWorkspace;
    sceneTree();
    putDemoFiles();
    std::vector<std::string> out;
    // What the scene saves untouched, and after each round of clicks.
    for (int clicks = 0; clicks < 3; ++clicks) out.push_back(savedHiddenObjectState(clicks));
    return out;
}

}  // namespace

extern const Target kHiddenObjectStateTarget{"hiddenobjectstate", run, seeds};

}  // namespace fuzz
