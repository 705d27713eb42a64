#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/CutScene.h"
#include "scenes/GameScene.h"
#include "scenes/Scene.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/SplashScene.h"

#include <luabind/luabind.hpp>

// Scenes that scripts get from here stay the manager's: a Lua value only
// refers to one.
luabind::scope registerSceneManagerBindings()
{
    return luabind::class_<SceneManager>("SceneManager")
        .def("addScene", &SceneManager::addScene)
        .def("prepareSceneCreation", &SceneManager::prepareSceneCreation)
        .def("createScene", &SceneManager::createScene)
        .def("createSceneDialog", &SceneManager::createSceneDialog)
        .def("createGameScene", &SceneManager::createGameScene)
        .def("createCutScene", &SceneManager::createCutScene)
        .def("createSplashScene", &SceneManager::createSplashScene)
        .def("createHiddenObjectScene", &SceneManager::createHiddenObjectScene)
        .def("getScene", &SceneManager::getScene)
        .def("getCutScene", &SceneManager::getCutScene)
        .def("changeSceneFromCurrent", &SceneManager::changeSceneFromCurrent)
        .def("getActiveScene", &SceneManager::getActiveScene)
        .def("changeSceneFromCurrentToPrevious", &SceneManager::changeSceneFromCurrentToPrevious)
        .def("setDiaryRange", &SceneManager::setDiaryRange)
        .def("getSceneTime", &SceneManager::getSceneTime)
        .def("findHostScene", &SceneManager::findHostScene);
}
