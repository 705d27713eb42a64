#include "fuzz/FuzzScene.h"

#include "app/Game.h"
#include "app/LuaManager.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/widgets/KrEventManager.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/NodeTreeFunctions.h"
#include "tools/particlewriter/ParticleWriter.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace fuzz {

namespace {

std::string spriteVault(const std::set<std::string>& names)
{
    vaultwriter::VaultWriter writer;
    int id = 1;
    for (const std::string& name : names) {
        vaultwriter::Picture picture(16, 16, vaultwriter::Pixel(200, 120, 40));
        for (int y = 0; y < 16; ++y)
            for (int x = 8; x < 16; ++x) picture.Set(x, y, vaultwriter::Pixel(0, 0, 0, 0));
        writer.AddSprite(
            {name, id++, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(picture)}}}});
    }
    return writer.Bytes();
}

void prepare()
{
    // The scenes play outside a game, as in the unit tests: a game that was
    // never set up has no window, cursor or input of its own to lend them.
    delete Game::getInstance();
    putFile("script/init.lua", "function loadLuaFromString(name, source) end\n"
                               "function init() end\n");
    particlewriter::ParticleParameters glint;
    glint.emissionRate = 30;
    glint.lifeMin = 0.2f;
    glint.lifeMax = 0.6f;
    glint.speedMax = 20.0f;
    putFile("data/particles/glint.psi", particlewriter::Encode(glint));
    std::set<std::string> names{"BOX", "BALL", "BACKGROUND", "SPARK"};
    const std::string sprites = demoFile("scenes/boathouse/sprites.xml");
    const std::regex named("sprite=\"([A-Za-z0-9_]+)\"");
    for (std::sregex_iterator it(sprites.begin(), sprites.end(), named), end; it != end; ++it)
        names.insert((*it)[1].str());
    const std::string vault = spriteVault(names);
    putFile("data/eng/common.dat", vault);
    putFile("data/eng/boathouse.dat", vault);
    putFile("data/eng/particles.dat", vault);
    // The game lets the collector run once it has loaded; without it every
    // run would leave its garbage behind.
    LuaManager::getInstance()->collectGarbage();
    // The targets save and load the scenes' states themselves; the profile
    // would only write the same to its files again and again.
    ProfileManager::getInstance()->setKeepState(false);
    // Made before any input wrote a configuration: the vaults are English.
    ResourceManager::getInstance()->setup();
    ResourceManager::getInstance()->loadVault("common.dat");
    ResourceManager::getInstance()->loadVault("boathouse.dat");
    ResourceManager::getInstance()->loadVault("particles.dat");
}

void send(Uint8 type, int x, int y)
{
    KrNodeTree& tree = sceneTree();
    tree.UpdateTransforms();
    KrEventManager::GetInstance()->HandleEvent(mouseEvent(type, x, y), &tree);
}

// Gives the vaults back before the resource manager goes at exit, as the
// game's shut-down does: the manager leaves its vaults to their owner.
struct Prepared {
    Prepared() { prepare(); }
    ~Prepared() { ResourceManager::getInstance()->unloadAll(); }
};

}  // namespace

SDL_Event mouseEvent(Uint8 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.type = type;
        event.motion.x = static_cast<Uint16>(x);
        event.motion.y = static_cast<Uint16>(y);
    } else {
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
    }
    return event;
}

KrNodeTree& sceneTree()
{
    static KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    static const bool targeted = [] {
        quietLog();
        setNodeTreeTarget(&tree, tree.OffsetRoot());
        return true;
    }();
    static const Prepared prepared;
    (void)targeted;
    (void)prepared;
    return tree;
}

void collectRunGarbage()
{
    LuaManager::getInstance()->collectGarbage();
}

void clickWidgets(int x, int y)
{
    send(SDL_MOUSEMOTION, x, y);
    send(SDL_MOUSEBUTTONDOWN, x, y);
    send(SDL_MOUSEBUTTONUP, x, y);
}

void dragWidgets(int fromX, int fromY, int toX, int toY)
{
    send(SDL_MOUSEMOTION, fromX, fromY);
    send(SDL_MOUSEBUTTONDOWN, fromX, fromY);
    send(SDL_MOUSEMOTION, (fromX + toX) / 2, (fromY + toY) / 2);
    send(SDL_MOUSEMOTION, toX, toY);
    send(SDL_MOUSEBUTTONUP, toX, toY);
}

std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < count && start <= input.size()) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(start <= input.size() ? input.substr(start) : std::string());
    parts.resize(count);
    return parts;
}

const std::string& demoFile(const std::string& path)
{
    static std::map<std::string, std::string> read;
    const auto known = read.find(path);
    if (known != read.end()) return known->second;
    std::ifstream file(std::string(ORRELIND_SOURCE_DIR) + "/demo/data/" + path, std::ios::binary);
    return read[path] = std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace fuzz
