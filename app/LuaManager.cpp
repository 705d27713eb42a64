#include "app/LuaManager.h"

#include "app/Game.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include <sys/stat.h>

#include <luabind/object.hpp>

namespace {

const char* const startupScript = "script/init.lua";

// Arguments in order, each as tostring shows it, joined without a separator
// into one line of the "lua" channel.
int printToLog(lua_State* state)
{
    const int count = lua_gettop(state);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    log_line(lua()) << std::string(text, length);
    lua_pop(state, 1);
    return 0;
}

// The low 32 bits of the truncated number, as the signed value scripts expect
// from flag masks; no float-to-integer overflow for huge or odd values.
std::int32_t toInt32(lua_Number value)
{
    if (!std::isfinite(value)) return 0;
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

int bitwiseOr(lua_State* state)
{
    const int count = lua_gettop(state);
    std::uint32_t result = 0;
    for (int i = 1; i <= count; ++i) {
        if (lua_type(state, i) == LUA_TNUMBER) {
            result |= static_cast<std::uint32_t>(toInt32(lua_tonumber(state, i)));
        }
    }
    lua_pushnumber(state, static_cast<std::int32_t>(result));
    return 1;
}

// An error outside every protected call: report it where the player and the
// log will see it; Lua ends the process when this returns.
int panic(lua_State* state)
{
    std::ostringstream text;
    const char* message = lua_tostring(state, -1);
    text << "LUA ERROR:\n" << (message ? message : "(error object is not a string)") << "\nLUA STACK TRACE:\n";
    lua_Debug level;
    for (int i = 0; lua_getstack(state, i, &level); ++i) {
        lua_getinfo(state, "Snl", &level);
        text << level.short_src << " - " << (level.name ? level.name : "GLOBAL") << ", line:" << level.currentline
             << "\n";
    }
    log_line(lua()) << text.str();
    platform::showMessageBox("Lua Panic Hook", text.str(), platform::MessageBoxIcon::Error);
    return 0;
}

}  // namespace

LuaManager* LuaManager::getInstance()
{
    LuaManager& manager = process();
    if (!manager.m_state) manager.open();
    return &manager;
}

void LuaManager::destroyInstance()
{
    process().close();
}

LuaManager& LuaManager::process()
{
    static LuaManager manager;
    return manager;
}

void LuaManager::open()
{
    // Set before any script runs: a getInstance from the start-up reaches
    // this state instead of opening another.
    m_state = luaL_newstate();
    lua_gc(m_state, LUA_GCSTOP, 0);
    luaL_openlibs(m_state);
    lua_register(m_state, "print", &printToLog);
    lua_atpanic(m_state, &panic);
    registerBindings(m_state);
    // Lua only refers to the game; it never owns or deletes it.
    luabind::globals(m_state)["game"] = Game::getInstance();
    runStartup();
}

void LuaManager::close()
{
    if (!m_state) return;
    // Objects that Lua owns are deleted while the state closes; what they
    // call meanwhile still finds this state.
    lua_close(m_state);
    m_state = nullptr;
    m_compiled.clear();
}

LuaManager::~LuaManager()
{
    close();
}

void LuaManager::runStartup()
{
    // Unlike the other scripts, a game cannot do without this one.
    if (runScript(startupScript) == ScriptRun::Absent) {
        log_line(lua()) << "LUA ERROR in " << startupScript << ": no such script";
    }
    call("init");
    // Scripts see bor only once the start-up is over.
    lua_register(m_state, "bor", &bitwiseOr);
}

bool LuaManager::doFile(const std::string& path)
{
    const ScriptRun run = runScript(path);
    if (run == ScriptRun::Absent) log_line(DEBUG()) << "No script " << path << " to run";
    return run != ScriptRun::Ran;
}

LuaManager::ScriptRun LuaManager::runScript(const std::string& path)
{
    const std::string file = platform::resolveDataPath(path);
    struct stat info;
    if (::stat(file.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return ScriptRun::Absent;

    const int top = lua_gettop(m_state);
    lua_pushcfunction(m_state, &LuaManager::messageHandler);
    bool failed = luaL_loadfile(m_state, file.c_str()) != LUA_OK;
    if (!failed) failed = lua_pcall(m_state, 0, LUA_MULTRET, top + 1) != LUA_OK;
    if (failed) {
        const char* message = lua_tostring(m_state, -1);
        log_line(lua()) << "LUA ERROR in " << path << ": " << (message ? message : "(error object is not a string)");
    }
    lua_settop(m_state, top);
    std::fflush(stderr);
    return failed ? ScriptRun::Failed : ScriptRun::Ran;
}

bool LuaManager::isFunction(const std::string& name)
{
    lua_getglobal(m_state, name.c_str());
    const bool function = lua_isfunction(m_state, -1);
    lua_pop(m_state, 1);
    return function;
}

std::string LuaManager::compile(const std::string& code)
{
    const auto cached = m_compiled.find(code);
    if (cached != m_compiled.end()) {
        log_line(lua()) << "Compile CACHE: " << cached->second;
        return cached->second;
    }

    // Named after the cache size, skipping any name a global already holds:
    // a script's own global or a function whose compilation half failed must
    // not be overwritten while something may still call it.
    std::string name;
    for (std::size_t index = m_compiled.size();; ++index) {
        std::ostringstream candidate;
        candidate << "func_" << std::hex << index;
        name = candidate.str();
        lua_getglobal(m_state, name.c_str());
        const bool taken = !lua_isnil(m_state, -1);
        lua_pop(m_state, 1);
        if (!taken) break;
    }

    const std::string source = "function " + name + code;
    call("loadLuaFromString", name, source);
    const bool compiled = isFunction(name);
    log_line(lua()) << "Compile " << (compiled ? "OK: " : "FAIL: ") << name;
    log_line(lua()) << source;
    if (!compiled) return std::string();

    testCall(name);
    m_compiled.emplace(code, name);
    return name;
}

void LuaManager::testCall(const std::string& name)
{
    const int top = lua_gettop(m_state);
    lua_getglobal(m_state, name.c_str());
    lua_pushinteger(m_state, 0);
    lua_pushinteger(m_state, 0);
    if (lua_pcall(m_state, 2, 0, 0) != LUA_OK) {
        // Generated functions expect nodes: on numbers they often stop at
        // their first node call, and are sound all the same.
        const char* message = lua_tostring(m_state, -1);
        std::string reason = message ? message : "(error object is not a string)";
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        log_line(DEBUG()) << "Compile test call of " << name
                          << " with (0, 0) stopped, as code made for nodes may: " << reason;
    }
    lua_settop(m_state, top);
}

void LuaManager::collectGarbage()
{
    lua_gc(m_state, LUA_GCCOLLECT, 0);
    // The collector was stopped at creation; collecting in the background from
    // now on keeps a long session from growing without bound.
    lua_gc(m_state, LUA_GCRESTART, 0);
}

int LuaManager::memoryUsage()
{
    return lua_gc(m_state, LUA_GCCOUNT, 0) * 1024;
}

bool LuaManager::finishCall(const std::string& function, int top, std::size_t argumentCount, bool wantBool,
                            const log_channel& errors)
{
    const int resultCount = wantBool ? 1 : 0;
    if (lua_pcall(m_state, static_cast<int>(argumentCount), resultCount, top + 1) != LUA_OK) {
        const char* message = lua_tostring(m_state, -1);
        logCallError(errors, function, message ? message : "(error object is not a string)");
        lua_settop(m_state, top);
        return false;
    }
    const bool result = !wantBool || (lua_isboolean(m_state, -1) && lua_toboolean(m_state, -1));
    lua_settop(m_state, top);
    return result;
}

int LuaManager::pushObjectCache(const void* staticTag, const std::type_info& dynamicType)
{
    static const char s_registryKey = 0;
    // registry[key][static tag][most-derived type] = table of values by address
    lua_rawgetp(m_state, LUA_REGISTRYINDEX, &s_registryKey);
    if (lua_isnil(m_state, -1)) {
        lua_pop(m_state, 1);
        lua_newtable(m_state);
        lua_pushvalue(m_state, -1);
        lua_rawsetp(m_state, LUA_REGISTRYINDEX, &s_registryKey);
    }
    lua_rawgetp(m_state, -1, staticTag);
    if (lua_isnil(m_state, -1)) {
        lua_pop(m_state, 1);
        lua_newtable(m_state);
        lua_pushvalue(m_state, -1);
        lua_rawsetp(m_state, -3, staticTag);
    }
    lua_rawgetp(m_state, -1, &dynamicType);
    if (lua_isnil(m_state, -1)) {
        lua_pop(m_state, 1);
        lua_newtable(m_state);
        lua_createtable(m_state, 0, 1);
        lua_pushliteral(m_state, "v");
        lua_setfield(m_state, -2, "__mode");
        lua_setmetatable(m_state, -2);
        lua_pushvalue(m_state, -1);
        lua_rawsetp(m_state, -3, &dynamicType);
    }
    lua_replace(m_state, -3);
    lua_pop(m_state, 1);
    return lua_gettop(m_state);
}

void LuaManager::logCallError(const log_channel& errors, const std::string& function, const std::string& message)
{
    log_line(errors) << "LUA ERROR in " << function << ": " << message;
}

int LuaManager::messageHandler(lua_State* state)
{
    const char* message = lua_tostring(state, 1);
    if (!message && luaL_callmeta(state, 1, "__tostring") && lua_type(state, -1) == LUA_TSTRING) {
        message = lua_tostring(state, -1);
    }
    if (!message) message = lua_pushfstring(state, "(error object is a %s value)", luaL_typename(state, 1));
    luaL_traceback(state, state, message, 1);
    return 1;
}
