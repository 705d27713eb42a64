#pragma once

#include "engine/nodes/KrImNode.h"

#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace scenetest {

// The native node behind a Lua global; null for nil or another class.
inline KrImNode* nodeOf(lua_State* state, const char* global)
{
    return luabind::object_cast_nothrow<KrImNode*>(luabind::globals(state)[global]).get_value_or(nullptr);
}

}  // namespace scenetest
