// The scene list "data/scenes/scenes.xml", read by the scene manager as the
// game starts, and every description it made.
#include "engine/tarnsel/XmlValues.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneManager.h"

#include <tinyxml.h>

#include <fstream>
#include <iterator>

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    putFile(SceneManager::SCENE_LIST, text);
    InWorkspace inWorkspace;
    SceneManager manager;
    // The ids to ask for, as the list names them.
    TiXmlDocument document;
    tarnsel::parseXmlDocument(document, text, SceneManager::SCENE_LIST);
    const TiXmlElement* list = document.FirstChildElement("Scenes");
    for (const TiXmlElement* scene = list ? list->FirstChildElement("Scene") : nullptr; scene;
         scene = scene->NextSiblingElement("Scene")) {
        const char* id = scene->Attribute("id");
        const SceneInfo* info = manager.getSceneInfo(id ? id : "");
        if (!info) continue;
        keep(info->getType().size() + info->getDataFolder().size() + info->getAnimations().size());
        for (const auto& vault : info->getVaults()) keep(vault->getId().size());
    }
}

std::vector<std::string> seeds()
{
    std::ifstream demo(std::string(ORRELIND_SOURCE_DIR) + "/demo/data/scenes/scenes.xml", std::ios::binary);
    return {
        std::string(std::istreambuf_iterator<char>(demo), {}),
        "<Scenes version='2'><Scene id='Hall' fadeInTime='1' modal='1'><Vault id='hall.dat' persistent='1'/>"
        "<Include id='Base'/></Scene><Scene id='Base'><Animations filename='a.xml'/><Include id='Hall'/></Scene>"
        "<Scene id='Hall'/></Scenes>",
    };
}

}  // namespace

extern const Target kSceneListTarget{"scenelist", run, seeds};

}  // namespace fuzz
