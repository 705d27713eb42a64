#include "fuzz/ScriptStage.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/LuaManager.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/widgets/KrEventManager.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzWorkspace.h"
#include "fuzz/ScriptApiCalls.h"
#include "scenes/AnimationManager.h"
#include "scenes/CutScene.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"
#include "tools/particlewriter/ParticleWriter.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>
#include <luabind/luabind.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

namespace fuzz {

namespace {

// Ample for every program the decoder writes; a hand-written loop that runs
// on stops here.
constexpr long kInstructionBudget = 20'000'000;
constexpr int kHookPeriod = 1000;
constexpr int kMaxFrames = 400;

const char* const kCutSceneName = "FuzzCut";

ScriptStage* s_current = nullptr;
long s_instructions = 0;

std::string sourceFile(const std::string& path)
{
    std::ifstream file(std::string(ORRELIND_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The demo's data files as the stage's: path below data/ -> text.
const std::map<std::string, std::string>& stageFiles()
{
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> found;
        const std::filesystem::path demo = std::filesystem::path(ORRELIND_SOURCE_DIR) / "demo/data";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(demo)) {
            if (entry.path().extension() != ".xml") continue;
            found[std::filesystem::relative(entry.path(), demo).string()] =
                sourceFile("demo/data/" + std::filesystem::relative(entry.path(), demo).string());
        }
        // The stage's own scenes. Workshop: a button whose icon an expression
        // node's link shows, an edit box, and text; in the scene list like
        // the demo's scenes.
        std::string& list = found["scenes/scenes.xml"];
        list.insert(
            list.rfind("</Scenes>"),
            "<Scene id=\"Workshop\" type=\"GameScene\" dataFolder=\"workshop/\" luaInit=\"1\" "
            "fadeInTime=\"0.2\" fadeOutTime=\"0.2\"><Include id=\"StoryCommon\"/></Scene>\n");
        found["scenes/workshop/init_Workshop.xml"] =
            "<Scene vault='story.dat'>"
            "<Button name='Lever' x='20' y='540' accel='108'><Sprite name='LeverSign' "
            "resource='PLANK'/>"
            "<Sensor width='150' height='40'/>"
            "<Text id='DEMO.BUTTON_MUSIC' font='DEFAULT_FONT' align='center' x='0' y='10' "
            "width='150' height='22'/>"
            "</Button>"
            "<Textbox name='Label' x='20' y='16' width='360' height='24' font='DEFAULT_FONT' "
            "id='DEMO.LAKE_TITLE'/>"
            "<Editbox name='Field' x='20' y='60' width='200' height='24' font='DEFAULT_FONT'/>"
            "<Node name='Lamp' x='400' y='300'><Sprite name='LampGlow' resource='PLANK'/></Node>"
            "<ExpressionNode name='Switch'><Dst node='LeverSign' visible='v0'/>"
            "<Dst node='Lamp' event0='start'/></ExpressionNode>"
            "</Scene>";
        // The harness's cut-scene, without a description: a moon that is a
        // button's icon passes three events within one frame, and a star
        // finishes soon after.
        found[std::string("scenes/init_") + kCutSceneName + ".xml"] =
            "<Scene vault='story.dat'>"
            "<Button name='Sky' x='100' y='100'><Sprite name='Moon' resource='MOON'/>"
            "<Sensor width='60' height='60'/></Button>"
            "<Sprite name='Star' resource='PLANK' x='300' y='100'/>"
            "</Scene>";
        found[std::string("scenes/init_") + kCutSceneName + "_Ext.xml"] =
            "<Scene skipButton='' finishEvent='last' animationName='FuzzCut'>"
            "<Object name='Moon'/><Object name='Star'/></Scene>";
        found["animations/fuzzcut.xml"] =
            "<AnimationGroup name='FuzzCut'>"
            "<Object object='Moon'><Key time='0'/><Key time='0.5' y='-10' event='first'/>"
            "<Key time='0.5' event='second'/><Key time='0.51' event='last'/><Key time='2' "
            "y='-40'/></Object>"
            "<Object object='Star'><Key time='0'/><Key time='0.3' x='5' event='star'/></Object>"
            "</AnimationGroup>";
        return found;
    }();
    return files;
}

std::set<std::string> attributeValues(const std::vector<const char*>& attributes)
{
    std::set<std::string> values;
    for (const char* attribute : attributes) {
        const std::regex pattern(std::string(attribute) + "=[\"']([A-Za-z0-9_./]+)[\"']");
        for (const auto& [path, text] : stageFiles())
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                values.insert((*it)[1].str());
    }
    return values;
}

vaultwriter::RleFrame solidFrame(int width, int height)
{
    vaultwriter::Picture picture(width, height, vaultwriter::Pixel(90, 140, 200));
    return vaultwriter::RleFrame::FromPicture(picture);
}

// The scenes of the demo's scene list.
std::set<std::string> sceneIds()
{
    const std::regex sceneId("<Scene id=\"([A-Za-z0-9_]+)\"");
    const std::string& list = stageFiles().at("scenes/scenes.xml");
    std::set<std::string> ids;
    for (std::sregex_iterator it(list.begin(), list.end(), sceneId), end; it != end; ++it)
        ids.insert((*it)[1].str());
    return ids;
}

// Every sprite the stage's files name, each with the action NONE and one per
// button state, so that buttons' icons switch.
std::string spriteVault()
{
    vaultwriter::VaultWriter writer;
    int id = 1;
    for (const std::string& name : attributeValues({"resource", "sprite"})) {
        vaultwriter::Sprite sprite{name, id++, {{"NONE", 0, {solidFrame(24, 16)}}}};
        for (int state = 0; state < XButton::STATE_COUNT; ++state)
            sprite.actions.push_back(
                {XButton::stateName(state), state + 1, {solidFrame(24 + state, 16)}});
        writer.AddSprite(sprite);
    }
    return writer.Bytes();
}

// Every font the stage's files name: glyphs for '!' .. '~', six wide.
std::unique_ptr<KrResourceVault> fontVault()
{
    std::set<std::string> names = attributeValues({"font"});
    names.insert("DEFAULT_FONT");
    vaultwriter::VaultWriter writer;
    int id = 1000;
    for (const std::string& name : names) {
        vaultwriter::Font font;
        font.sprite = {name, id++, {{"GLYPHS", 0, {}}}};
        for (int code = '!'; code <= '~'; ++code) {
            vaultwriter::RleFrame glyph = solidFrame(4, 10);
            glyph.horizontalAdvance = 6;
            glyph.verticalAdvance = 18;
            font.sprite.actions[0].frames.push_back(glyph);
        }
        font.firstCode = '!';
        writer.AddFont(font);
    }
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr,
                "fonts.dat");
    return vault;
}

// The vaults the scene list names, loaded as the game's own so that no scene
// change unloads them. The three the shared scene set-up loads keep its
// sprites.
void loadVaults()
{
    const std::string sprites = spriteVault();
    const std::regex vaultId("<Vault id=\"([A-Za-z0-9_.]+)\"");
    const std::string& list = stageFiles().at("scenes/scenes.xml");
    std::set<std::string> ids;
    for (std::sregex_iterator it(list.begin(), list.end(), vaultId), end; it != end; ++it)
        ids.insert((*it)[1].str());
    for (const std::string& id : ids) {
        if (ResourceManager::getInstance()->getVault(id)) continue;
        putFile("data/eng/" + id, sprites);
        ResourceManager::getInstance()->loadVault(id);
    }
}

KrResourceVault* fonts()
{
    static const std::unique_ptr<KrResourceVault> vault = fontVault();
    return vault.get();
}

AnimationManager& cutSceneAnimations()
{
    static AnimationManager animations;
    static const bool loaded = [] {
        animations.loadFile("fuzzcut.xml");
        return true;
    }();
    (void)loaded;
    return animations;
}

// A cut-scene on the frames' clock, with the harness's animations: the game
// without a window has neither a clock nor an animation manager to lend it.
class ClockedCutScene : public CutScene {
public:
    explicit ClockedCutScene(const float& now) : CutScene(kCutSceneName), m_now(now) {}

protected:
    float currentTime() const override { return m_now; }
    AnimationManager* animationManager() const override { return &cutSceneAnimations(); }

private:
    const float& m_now;
};

float s_clock = 0.0f;

std::string profilesFolder()
{
    return getSaveFolder() + "profiles/";
}

// The profiles' files as they stand: names, sizes and times of change.
std::string profileFiles()
{
    std::string listing;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(profilesFolder(), error)) {
        listing += entry.path().filename().string() + " " + std::to_string(entry.file_size(error)) +
                   " " + std::to_string(entry.last_write_time(error).time_since_epoch().count()) +
                   "\n";
    }
    return listing;
}

// The profiles as every input finds them: unused, keeping no scene's state.
std::string& freshProfiles()
{
    static std::string files;
    return files;
}

void startFreshProfiles()
{
    ProfileManager::destroyInstance();
    std::error_code error;
    std::filesystem::remove_all(profilesFolder(), error);
    ProfileManager::getInstance()->setKeepState(false);
    freshProfiles() = profileFiles();
}

// The particle files the stage's scenes name, but those the shared scene
// set-up wrote.
void putParticleFiles()
{
    particlewriter::ParticleParameters sparks;
    sparks.emissionRate = 20;
    sparks.lifeMin = 0.2f;
    sparks.lifeMax = 0.8f;
    sparks.speedMax = 15.0f;
    for (const std::string& name : attributeValues({"fileName"})) {
        if (!std::filesystem::exists(workspace() + "/data/particles/" + name))
            putFile("data/particles/" + name, particlewriter::Encode(sparks));
    }
}

void prepareProcess()
{
    static const bool prepared = [] {
        InWorkspace inWorkspace;
        // The shared scene set-up first, always: which vaults it loaded
        // must not depend on the targets run before.
        sceneTree();
        for (const auto& [path, text] : stageFiles()) putStageFile("data/" + path, text);
        loadVaults();
        putParticleFiles();
        startFreshProfiles();
        fonts();
        cutSceneAnimations();
        return true;
    }();
    (void)prepared;
}

// Once the budget is spent every further count raises an error, so the
// run unwinds through the scripts' own pcalls too.
void countInstructions(lua_State* state, lua_Debug*)
{
    s_instructions += kHookPeriod;
    if (s_instructions > kInstructionBudget)
        luaL_error(state, "the run's instruction budget is spent");
}

// What the demo's start-up script defines, without the function load that
// scripts here do not get: expression nodes compile their code through it.
int loadLuaFromString(lua_State* state)
{
    size_t length = 0;
    const char* name = luaL_checkstring(state, 1);
    const char* source = luaL_checklstring(state, 2, &length);
    const std::string chunkName = std::string("=") + name;
    if (luaL_loadbuffer(state, source, length, chunkName.c_str()) != LUA_OK) return 0;
    lua_call(state, 0, 0);
    return 0;
}

lua_CFunction s_pcall = nullptr;

// The game's main loop runs frames and input between scripts, never inside
// a call the game made into Lua: a harness function called below any other
// native function than pcall (an API call that called back into the
// script) does nothing.
bool atTopLevel(lua_State* state)
{
    lua_Debug level;
    for (int i = 1; lua_getstack(state, i, &level); ++i) {
        lua_getinfo(state, "f", &level);
        const bool native = lua_iscfunction(state, -1) && lua_tocfunction(state, -1) != s_pcall;
        lua_pop(state, 1);
        if (native) return false;
    }
    return true;
}

int harnessFrame(lua_State* state)
{
    const float seconds = static_cast<float>(luaL_checknumber(state, 1));
    if (atTopLevel(state)) s_current->frame(seconds);
    return 0;
}

int harnessKey(lua_State* state)
{
    const int symbol = static_cast<int>(luaL_checkinteger(state, 1));
    if (atTopLevel(state)) s_current->key(symbol, lua_toboolean(state, 2));
    return 0;
}

template <Uint8 Type>
int harnessMouse(lua_State* state)
{
    const int x = static_cast<int>(luaL_checkinteger(state, 1));
    const int y = static_cast<int>(luaL_checkinteger(state, 2));
    if (atTopLevel(state)) s_current->mouse(Type, x, y);
    return 0;
}

// What a hand-written input states must hold: a finding when it does not,
// like a crash.
int harnessExpect(lua_State* state)
{
    if (lua_toboolean(state, 1)) return 0;
    const char* what = lua_tostring(state, 2);
    std::fprintf(stderr, "harness.expect failed: %s\n", what ? what : "(no description)");
    std::abort();
}

int harnessCutScene(lua_State*)
{
    s_current->pushCutScene();
    return 1;
}

// Globals an input's script must not reach: files, the process, loading
// code, and the raw access and metatables that would take the binding's
// objects apart.
const char* const kWithheld[] = {"os",     "io",       "package",      "require",
                                 "dofile", "loadfile", "load",         "loadstring",
                                 "debug",  "module",   "setmetatable", "getmetatable",
                                 "rawset", "rawget",   "rawequal",     "rawlen"};

void* baselineKey()
{
    static char key;
    return &key;
}

// Every scene of the list made once, so that the expression code of every
// node file is compiled now: each input then finds it compiled, as the
// first input of a process does.
void compileStageExpressions(lua_State* state)
{
    lua_getglobal(state, "loadLuaFromString");
    lua_register(state, "loadLuaFromString", &loadLuaFromString);
    {
        SceneManager scenes;
        for (const std::string& id : sceneIds()) scenes.createScene(id);
    }
    lua_setglobal(state, "loadLuaFromString");
}

// The Lua manager's state, shared with whatever else the process runs (the
// other targets, in the ordinary tests): the stage's expression code
// compiled in it, and its globals as they are then kept in the registry.
// A state opened anew since is prepared the same way.
lua_State* stageState()
{
    lua_State* state = LuaManager::getInstance()->getLuaState();
    lua_rawgetp(state, LUA_REGISTRYINDEX, baselineKey());
    const bool prepared = lua_istable(state, -1);
    lua_pop(state, 1);
    if (prepared) return state;
    compileStageExpressions(state);
    lua_newtable(state);
    lua_pushglobaltable(state);
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -5);
    }
    lua_pop(state, 1);
    lua_rawsetp(state, LUA_REGISTRYINDEX, baselineKey());
    return state;
}

// Back to the globals of stageState, then a full collection: what the
// input's script still owned is deleted, as closing the state would.
void restoreBaseline(lua_State* state)
{
    lua_sethook(state, nullptr, 0, 0);
    lua_rawgetp(state, LUA_REGISTRYINDEX, baselineKey());
    lua_pushglobaltable(state);
    // The keys the input added, of whatever type, gathered before they go:
    // a table must not change while it is traversed.
    lua_newtable(state);
    int added = 0;
    lua_pushnil(state);
    while (lua_next(state, -3)) {
        lua_pop(state, 1);
        lua_pushvalue(state, -1);
        lua_rawget(state, -5);
        const bool known = !lua_isnil(state, -1);
        lua_pop(state, 1);
        if (!known) {
            lua_pushvalue(state, -1);
            lua_rawseti(state, -3, ++added);
        }
    }
    for (int i = 1; i <= added; ++i) {
        lua_rawgeti(state, -1, i);
        lua_pushnil(state);
        lua_rawset(state, -4);
    }
    lua_pop(state, 1);
    lua_pushnil(state);
    while (lua_next(state, -3)) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4);
    }
    lua_pop(state, 2);
    // Finalizers run in the first collection free in the second.
    lua_gc(state, LUA_GCCOLLECT, 0);
    lua_gc(state, LUA_GCCOLLECT, 0);
    lua_gc(state, LUA_GCRESTART, 0);
}

// The first global whose value differs from the one stageState kept, or
// that only one of them has; empty when the globals are those.
std::string changedGlobal(lua_State* state)
{
    const int top = lua_gettop(state);
    lua_rawgetp(state, LUA_REGISTRYINDEX, baselineKey());
    lua_pushglobaltable(state);
    const int baseline = top + 1;
    const int globals = top + 2;
    std::string changed;
    for (const auto& [traversed, other] : {std::pair(globals, baseline), std::pair(baseline, globals)}) {
        lua_pushnil(state);
        while (changed.empty() && lua_next(state, traversed)) {
            lua_pushvalue(state, -2);
            lua_rawget(state, other);
            const bool same = lua_rawequal(state, -1, -2);
            lua_pop(state, 2);
            if (!same)
                changed = lua_type(state, -1) == LUA_TSTRING
                              ? lua_tostring(state, -1)
                              : std::string("a key of type ") + luaL_typename(state, -1);
        }
        if (!changed.empty()) break;
    }
    lua_settop(state, top);
    return changed;
}

// The state as a fresh one is for a game script, with the harness, the
// compiling loadLuaFromString, the withheld globals gone, the collector
// stopped and the instruction budget counted.
void installHarness(lua_State* state, Game* game)
{
    static const luaL_Reg functions[] = {
        {"frame", &harnessFrame},
        {"key", &harnessKey},
        {"move", &harnessMouse<SDL_MOUSEMOTION>},
        {"down", &harnessMouse<SDL_MOUSEBUTTONDOWN>},
        {"up", &harnessMouse<SDL_MOUSEBUTTONUP>},
        {"cutScene", &harnessCutScene},
        {"expect", &harnessExpect},
        {nullptr, nullptr},
    };
    lua_gc(state, LUA_GCSTOP, 0);
    luaL_newlib(state, functions);
    lua_setglobal(state, "harness");
    lua_getglobal(state, "pcall");
    s_pcall = lua_tocfunction(state, -1);
    lua_pop(state, 1);
    lua_register(state, "loadLuaFromString", &loadLuaFromString);
    for (const char* name : kWithheld) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    luabind::globals(state)["game"] = game;
    s_instructions = 0;
    lua_sethook(state, &countInstructions, LUA_MASKCOUNT, kHookPeriod);
}

// Deletes every node left in the tree, as deleting the engine does.
void emptyTree(KrNodeTree& tree)
{
    for (KrImNode* parent : {tree.OffsetRoot(), tree.Root()}) {
        for (KrImNode* child = parent->FirstChild(); child;) {
            KrImNode* next = child->NextSibling();
            if (child != tree.OffsetRoot()) tree.DeleteNode(child);
            child = next;
        }
    }
}

int countNodes(const KrImNode* node)
{
    int count = 1;
    for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
        count += countNodes(child);
    return count;
}

SDL_Event keyEvent(int symbol, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.unicode = symbol < 128 ? static_cast<Uint16>(symbol) : 0;
    return event;
}

}  // namespace

ScriptStage::ScriptStage()
{
    prepareProcess();
    InWorkspace inWorkspace;
    m_before = world();
    for (const auto& [path, text] : stageFiles()) putStageFile("data/" + path, text);
    s_current = this;
    s_clock = 0.0f;
    ProfileManager::getInstance()->setKeepState(false);
    setFontVault(fonts());
    m_game = std::make_unique<Game>();
    m_state = stageState();
    calls();
    installHarness(m_state, m_game.get());
    m_scenes = std::make_unique<SceneManager>();
    run("V = {game, game:getSceneManager()} DEPTH = 0");
}

ScriptStage::~ScriptStage()
{
    {
        InWorkspace inWorkspace;
        m_scenes.reset();
        restoreBaseline(m_state);
        m_state = nullptr;
        emptyTree(sceneTree());
        sendEveryKeyAndTheMouse();
    }
    KrEventManager::GetInstance()->Clear();
    ResourceManager::getInstance()->setLoadedCallback("");
    // A script that let the profiles keep states, or a profiles window that
    // made a player, changed them for the inputs after.
    if (profileFiles() != freshProfiles()) startFreshProfiles();
    m_game.reset();
    setFontVault(nullptr);
    s_current = nullptr;
    checkRestored();
}

ScriptStage::World ScriptStage::world()
{
    World now;
    now.treeNodes = countNodes(sceneTree().Root());
    now.sceneManager = SceneManager::getInstance();
    lua_State* state = LuaManager::getInstance()->getLuaState();
    now.luaTop = lua_gettop(state);
    now.luaHooked = lua_gethook(state) != nullptr;
    KrEventManager* events = KrEventManager::GetInstance();
    now.focusCandidates = events->FocusCandidates().size();
    now.heldButton = events->HeldButton();
    ProfileManager* profiles = ProfileManager::getInstance();
    for (int index = 0; index < ProfileManager::PROFILE_COUNT; ++index)
        if (profiles->getProfile(index) == profiles->getActiveProfile()) now.activeProfile = index;
    now.initializedProfile = profiles->hasInitializedProfile();
    return now;
}

void ScriptStage::checkRestored() const
{
    const World after = world();
    std::string differences;
    const auto compare = [&differences](const char* what, long before, long now) {
        if (before != now)
            differences += std::string("\n  ") + what + ": " + std::to_string(before) + " before, " +
                           std::to_string(now) + " after";
    };
    compare("nodes in the tree", m_before.treeNodes, after.treeNodes);
    compare("scene manager registered", m_before.sceneManager != nullptr, after.sceneManager != nullptr);
    compare("Lua stack height", m_before.luaTop, after.luaTop);
    compare("Lua hook set", m_before.luaHooked, after.luaHooked);
    compare("widgets taking keys", static_cast<long>(m_before.focusCandidates),
            static_cast<long>(after.focusCandidates));
    compare("mouse button held", m_before.heldButton, after.heldButton);
    compare("active profile", m_before.activeProfile, after.activeProfile);
    compare("profile initialised", m_before.initializedProfile, after.initializedProfile);
    const std::string global = changedGlobal(LuaManager::getInstance()->getLuaState());
    if (!global.empty()) differences += "\n  the Lua global " + global;
    if (differences.empty()) return;
    std::fprintf(stderr, "The script stage's tear-down left the world unlike before the input:%s\n",
                 differences.c_str());
    std::abort();
}

const ScriptApiCalls& ScriptStage::calls()
{
    static const std::unique_ptr<ScriptApiCalls> calls = [] {
        InWorkspace inWorkspace;
        prepareProcess();
        return std::make_unique<ScriptApiCalls>(sourceFile("tests/scriptapi/manifest.txt"),
                                                stageState());
    }();
    return *calls;
}

const std::vector<std::string>& ScriptStage::names()
{
    static const std::vector<std::string> all = [] {
        std::set<std::string> found =
            attributeValues({"id", "name", "resource", "font", "textId", "event", "finishEvent",
                             "animationName", "object", "sprite"});
        for (const std::string& handler : handlers()) found.insert(handler);
        // The events of the buttons, the animations and the scenes.
        const std::regex button("<Button name=[\"']([A-Za-z0-9_]+)[\"']");
        for (const auto& [path, text] : stageFiles()) {
            for (std::sregex_iterator it(text.begin(), text.end(), button), end; it != end; ++it) {
                for (const char* event : {"press_", "mouse_in_", "mouse_out_"})
                    found.insert(event + (*it)[1].str());
            }
            if (path.rfind("scenes/dialog/dialogs/", 0) == 0)
                found.insert(std::filesystem::path(path).stem().string());
        }
        for (const std::string& event : attributeValues({"event", "finishEvent"}))
            found.insert("animation_" + event);
        found.insert({"press_menu", "press_hint", "press_skip", "scene_solved", "scene_active",
                      "on_screen", "start"});
        // Sprite actions, paths below a node, and odd ones.
        for (int state = 0; state < XButton::STATE_COUNT; ++state)
            found.insert(XButton::stateName(state));
        found.insert({"NONE", "Panel:Music", "Water:Boat", "Sky:Moon", ":Moon", "#0", "", "%s%n",
                      "\n", std::string(300, 'w')});
        return std::vector<std::string>(found.begin(), found.end());
    }();
    return all;
}

const std::vector<std::string>& ScriptStage::handlers()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> found = {"onEvent1", "onEvent2", "onEvent3",
                                          "i_returnToStartMenu"};
        for (const std::string& scene : sceneIds()) {
            for (const char* prefix : {"init_", "init_new_"}) found.push_back(prefix + scene);
        }
        for (const char* handler :
             {"Boathouse_stateChangeHandler", "Boathouse_default_mouseButtonPressedHandler",
              "Boathouse_default_mouseEnterHandler", "objectUsedHandler_Boathouse",
              "Boathouse_Task_started", "Boathouse_Task_finished"})
            found.push_back(handler);
        return found;
    }();
    return all;
}

bool ScriptStage::run(const std::string& chunk)
{
    InWorkspace inWorkspace;
    const int top = lua_gettop(m_state);
    const bool ran = luaL_loadbuffer(m_state, chunk.data(), chunk.size(), "=input") == LUA_OK &&
                     lua_pcall(m_state, 0, 0, 0) == LUA_OK;
    lua_settop(m_state, top);
    return ran;
}

// luabind keeps its object records in Lua userdata, which Lua aligns to 8
// bytes where the records ask for 16: harmless on x86-64, and the one read
// of a record here is left out of the alignment check.
__attribute__((no_sanitize("alignment"))) std::string ScriptStage::slotClass(int slot) const
{
    const int top = lua_gettop(m_state);
    lua_getglobal(m_state, "V");
    std::string name;
    if (lua_istable(m_state, -1)) {
        lua_rawgeti(m_state, -1, slot);
        if (luabind::detail::object_rep* object = luabind::detail::get_instance(m_state, -1)) {
            if (object->crep() && object->crep()->name()) name = object->crep()->name();
        }
    }
    lua_settop(m_state, top);
    return name;
}

void ScriptStage::frame(float seconds)
{
    if (++m_frames > kMaxFrames) return;
    s_clock += seconds;
    m_scenes->update(seconds);
    sceneTree().UpdateTransforms();
}

void ScriptStage::key(int symbol, bool down)
{
    if (symbol > 0 && symbol < SDLK_LAST) send(keyEvent(symbol, down));
}

void ScriptStage::mouse(Uint8 type, int x, int y)
{
    send(mouseEvent(type, std::clamp(x, 0, 799), std::clamp(y, 0, 599)));
}

void ScriptStage::pushCutScene()
{
    Scene* scene = m_scenes->getScene(kCutSceneName);
    if (!scene) {
        scene = new ClockedCutScene(s_clock);
        m_scenes->initNewScene(scene);
    }
    luabind::object(m_state, scene).push(m_state);
}

void ScriptStage::send(const SDL_Event& event)
{
    KrNodeTree& tree = sceneTree();
    tree.UpdateTransforms();
    const bool taken = KrEventManager::GetInstance()->HandleEvent(event, &tree);
    m_game->dispatchEvent(event, taken);
}

void ScriptStage::sendEveryKeyAndTheMouse()
{
    for (int symbol = 1; symbol < SDLK_LAST; ++symbol) {
        send(keyEvent(symbol, true));
        send(keyEvent(symbol, false));
    }
    for (Uint8 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP})
        send(mouseEvent(type, 400, 300));
}

}  // namespace fuzz
