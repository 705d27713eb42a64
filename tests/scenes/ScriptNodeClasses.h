#pragma once

#include "engine/KrImNode.h"
#include "engine/KrSprite.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace scenetest {

// Nodes reach scripts only as instances of a registered class. A state whose
// script API lacks the engine's node classes gets bare ones, without methods,
// so that tests can hand nodes to scripts and get them back.
inline void ensureNodeClasses(lua_State* state)
{
    if (luabind::type(luabind::globals(state)["KrImNode"]) == LUA_TNIL) {
        luabind::module(state)[luabind::class_<KrImNode>("KrImNode")];
    }
    if (luabind::type(luabind::globals(state)["KrSprite"]) == LUA_TNIL) {
        luabind::module(state)[luabind::class_<KrSprite, KrImNode>("KrSprite")];
    }
}

// The native node behind a Lua global; null for nil or another class.
inline KrImNode* nodeOf(lua_State* state, const char* global)
{
    return luabind::object_cast_nothrow<KrImNode*>(luabind::globals(state)[global]).get_value_or(nullptr);
}

}  // namespace scenetest
