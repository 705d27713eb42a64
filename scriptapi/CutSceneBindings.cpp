#include "scriptapi/ScriptApi.h"

#include "scenes/CutScene.h"
#include "scenes/Scene.h"

#include <luabind/luabind.hpp>

// A cut-scene adds no methods: its values carry Scene's.
luabind::scope registerCutSceneBindings()
{
    return luabind::class_<CutScene, Scene>("CutScene");
}
