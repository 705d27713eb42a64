#include "scriptapi/ScriptApi.h"

#include "scenes/Diary.h"
#include "scenes/Scene.h"

#include <luabind/luabind.hpp>

// The diary adds no methods: its buttons drive it, and its values carry
// Scene's.
luabind::scope registerDiaryBindings()
{
    return luabind::class_<Diary, Scene>("Diary");
}
