#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/Laboratory.h"
#include "scenes/CutScene.h"
#include "scenes/DialogWindow.h"
#include "scenes/Diary.h"
#include "scenes/GameScene.h"
#include "scenes/InputWindow.h"
#include "scenes/ProfilesWindow.h"
#include "scenes/Scene.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/SplashScene.h"
#include "scenes/StartMenu.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

// The windows come to scripts as scenes: the profiles and input windows have
// no class of their own there, and luabind types the others by what they are.
Scene* createDialogWindow(SceneManager& manager, const std::string& name)
{
    return manager.createDialogWindow(name);
}

Scene* createStartMenu(SceneManager& manager, const std::string& name)
{
    return manager.createStartMenu(name);
}

Scene* createProfilesWindow(SceneManager& manager, const std::string& name)
{
    return manager.createProfilesWindow(name);
}

Scene* createInputWindow(SceneManager& manager, const std::string& name)
{
    return manager.createInputWindow(name);
}

}  // namespace

// Scenes that scripts get from here stay the manager's: a Lua value only
// refers to one.
luabind::scope registerSceneManagerBindings()
{
    return luabind::class_<SceneManager>("SceneManager")
        .def("addScene", &SceneManager::addScene)
        .def("prepareSceneCreation", &SceneManager::prepareSceneCreation)
        .def("createLaboratory", &SceneManager::createLaboratory)
        .def("getLaboratory", &SceneManager::getLaboratory)
        .def("createScene", &SceneManager::createScene)
        .def("createSceneDialog", &SceneManager::createSceneDialog)
        .def("createGameScene", &SceneManager::createGameScene)
        .def("createCutScene", &SceneManager::createCutScene)
        .def("createSplashScene", &SceneManager::createSplashScene)
        .def("createDialogWindow", &createDialogWindow)
        .def("createStartMenu", &createStartMenu)
        .def("createProfilesWindow", &createProfilesWindow)
        .def("createInputWindow", &createInputWindow)
        .def("createDiary", &SceneManager::createDiary)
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
