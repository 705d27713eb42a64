#include "scriptapi/ScriptApi.h"

#include "scenes/Scene.h"
#include "scenes/SplashScene.h"

#include <luabind/luabind.hpp>

// A splash scene adds no methods: its values carry Scene's.
luabind::scope registerSplashSceneBindings()
{
    return luabind::class_<SplashScene, Scene>("SplashScene");
}
