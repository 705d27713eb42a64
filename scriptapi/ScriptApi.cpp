#include "scriptapi/ScriptApi.h"

#include "app/LuaManager.h"

#include <luabind/luabind.hpp>

// Every area goes into one module in the global table, registered front to
// back: a class must come after each class it names as a base, so the engine's
// classes lead and each area follows the areas whose classes it derives from.
// Everything is registered before the first script runs.
void LuaManager::registerBindings(lua_State* state)
{
    luabind::open(state);
    luabind::module(state)[
        registerEngineBindings(),
        registerExpressionNodeBindings(),
        registerGameBindings(),
        registerXButtonBindings(),
        registerLinearAnimationBindings(),
        registerCurveAnimationBindings(),
        registerPoolAnimationBindings(),
        registerParameterCurveBindings(),
        registerSceneManagerBindings(),
        registerSliderBindings(),
        registerSceneBindings(),
        registerSplashSceneBindings(),
        registerCutSceneBindings(),
        registerSceneDialogBindings(),
        registerDiaryBindings(),
        registerDialogWindowBindings(),
        registerStartMenuBindings(),
        registerStoryManagerBindings(),
        registerContainerBindings(),
        registerTextBindings(),
        registerXButtonTextBindings(),
        registerTaskBarBindings(),
        registerLaboratoryBindings(),
        registerHiddenObjectBindings()
    ];
}
