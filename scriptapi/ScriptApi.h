#pragma once

#include <luabind/scope.hpp>

// The script API's areas. Each returns the registrations of its area, in the
// order scripts rely on; LuaManager::registerBindings joins them into the one
// module.

// The game's services for scripts: music and volumes.
luabind::scope registerGameBindings();
// The classes uint_vector and string_vector.
luabind::scope registerContainerBindings();
// getText.
luabind::scope registerTextBindings();
