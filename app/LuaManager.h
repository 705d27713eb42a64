#pragma once

#include "app/log/Log.h"
#include "scriptapi/ScriptHolder.h"

#include <lua.hpp>
#include <luabind/back_reference.hpp>
#include <luabind/detail/convert_to_lua.hpp>
#include <luabind/detail/policy.hpp>

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>

// Owns the program's one Lua state and every call from native code into it.
// Main thread only.
//
// The collector is stopped when the state is made, so nothing is collected in
// the middle of play; collectGarbage runs one full collection and lets the
// collector run on its own again afterwards.
//
// Native code calls Lua only through call and callForBool: a script error is
// logged on the "lua" channel with its traceback and never ends the program,
// and the Lua stack is as high afterwards as it was before.
class LuaManager {
public:
    // The process's manager. The first call, and the first after
    // destroyInstance, opens the state: the script API registered, then
    // "script/init.lua" run and the Lua function init called.
    static LuaManager* getInstance();
    // Closes the state; a later getInstance starts a new one from scratch.
    static void destroyInstance();

    // Closes the state if it is still open.
    virtual ~LuaManager();
    LuaManager(const LuaManager&) = delete;
    LuaManager& operator=(const LuaManager&) = delete;

    lua_State* getLuaState() const { return m_state; }

    // Runs a script file (a data path). True when it did not run: the file
    // is missing, does not compile, or raised an error. Errors are logged; a
    // missing file is none, since games leave out the scripts they do not
    // need, and is only mentioned at DEBUG.
    bool doFile(const std::string& path);
    // True when the Lua global of that name is a function.
    bool isFunction(const std::string& name);
    // Compiles generated code ("(params) body end") into a global function
    // once per distinct text, through the Lua function loadLuaFromString that
    // the start-up script defines, and returns its name; empty when it does
    // not compile.
    std::string compile(const std::string& code);
    void collectGarbage();
    // Bytes the state uses.
    int memoryUsage();

    // Calls the Lua global function with the arguments (numbers, booleans,
    // strings, and pointers of registered classes, which Lua gets as
    // references it does not own). True when it ran without error.
    template <class... Args>
    bool call(const std::string& function, const Args&... args)
    {
        return callGlobal(function, false, lua(), args...);
    }

    // Like call, for functions that answer yes or no: their boolean result;
    // false on an error and for any result that is not a boolean.
    template <class... Args>
    bool callForBool(const std::string& function, const Args&... args)
    {
        return callGlobal(function, true, lua(), args...);
    }

private:
    LuaManager() = default;
    // The manager, whether its state is open or not.
    static LuaManager& process();
    void open();
    void close();
    void runStartup();
    enum class ScriptRun { Ran, Absent, Failed };
    // Runs a script file, logging its errors; an absent file is left to the
    // caller.
    ScriptRun runScript(const std::string& path);
    // The call that follows a compilation, with the numbers 0 and 0.
    void testCall(const std::string& name);
    // Registers the whole script API on the state (defined with the bindings).
    static void registerBindings(lua_State* state);

    template <class... Args>
    bool callGlobal(const std::string& function, bool wantBool, const log_channel& errors, const Args&... args)
    {
        const int top = lua_gettop(m_state);
        lua_pushcfunction(m_state, &LuaManager::messageHandler);
        lua_getglobal(m_state, function.c_str());
        if (!lua_isfunction(m_state, -1)) {
            lua_settop(m_state, top);
            logCallError(errors, function, "no such function");
            return false;
        }
        // Pushing an object of a class the script API lacks throws; the call
        // is then not made.
        try {
            (pushArgument(args), ...);
        } catch (const std::exception& error) {
            lua_settop(m_state, top);
            logCallError(errors, function, error.what());
            return false;
        }
        return finishCall(function, top, sizeof...(Args), wantBool, errors);
    }

    // Makes the protected call set up by callGlobal (handler at top + 1,
    // function and arguments above it), reads the result and restores the
    // stack to top.
    bool finishCall(const std::string& function, int top, std::size_t argumentCount, bool wantBool,
                    const log_channel& errors);
    static void logCallError(const log_channel& errors, const std::string& function, const std::string& message);
    static int messageHandler(lua_State* state);

    template <class T>
    void pushArgument(const T& value)
    {
        luabind::detail::convert_to_lua(m_state, value);
    }
    void pushArgument(const char* text) { lua_pushstring(m_state, text); }
    template <std::size_t N>
    void pushArgument(const char (&text)[N])
    {
        lua_pushstring(m_state, text);
    }
    // A native object comes to Lua as the same value for as long as Lua keeps
    // it: a new one on every call would be garbage the stopped collector
    // never takes. The value is found by the object's address, its class as
    // seen here and its most-derived class, so an object made later at the
    // same address as another kind of object gets a value of its own; one of
    // the same kind gets its own as well, for an object with a lifeline, once
    // the value found stands for the life of another. The cache holds its
    // values weakly, so a full collection still frees them.
    template <class T>
    void pushArgument(T* const& object)
    {
        if constexpr (std::is_class_v<T> && !std::is_const_v<T>) {
            if (object) {
                const std::type_info& dynamicType = dynamicTypeOf(object);
                const int cache = pushObjectCache(&objectTag<T>, dynamicType);
                lua_rawgetp(m_state, cache, object);
                if (!lua_isnil(m_state, -1) && !standsFor(-1, object)) {
                    lua_pop(m_state, 1);
                    lua_pushnil(m_state);
                }
                if (lua_isnil(m_state, -1)) {
                    lua_pop(m_state, 1);
                    luabind::detail::convert_to_lua(m_state, object);
                    lua_pushvalue(m_state, -1);
                    lua_rawsetp(m_state, cache, object);
                }
                lua_remove(m_state, cache);
                return;
            }
        }
        luabind::detail::convert_to_lua(m_state, object);
    }
    // Whether the value at index stands for the object: for an object with a
    // lifeline, whether the value watches that life.
    template <class T>
    bool standsFor(int index, T* object)
    {
        if constexpr (std::is_base_of_v<tarnsel::Lifeline, T>) {
            const ScriptHolder* holder = ScriptHolder::at(m_state, index);
            return holder && holder->watches(object->Life());
        }
        return true;
    }
    template <class T>
    static const std::type_info& dynamicTypeOf(T* object)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return typeid(*object);
        else
            return typeid(T);
    }
    template <class T>
    static constexpr char objectTag = 0;
    // Pushes the weak table of values of native objects of that static class
    // (its tag) and most-derived class; returns its stack index.
    int pushObjectCache(const void* staticTag, const std::type_info& dynamicType);
    void pushArgument(const std::string& text) { lua_pushlstring(m_state, text.data(), text.size()); }
    void pushArgument(bool value) { lua_pushboolean(m_state, value); }

    lua_State* m_state = nullptr;
    // Generated code text -> name of the global function compiled from it.
    std::map<std::string, std::string> m_compiled;
};
