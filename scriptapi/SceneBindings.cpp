#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/GameScene.h"
#include "scenes/Scene.h"
#include "scenes/XButton.h"

#include <luabind/luabind.hpp>

// Scenes have no constructor for scripts: the scene manager makes and owns
// them. Member pointers to the virtual look-ups and event actions dispatch to
// a subclass's override. GameScene adds no methods: its values carry Scene's.
luabind::scope registerSceneBindings()
{
    return luabind::class_<Scene>("Scene")
               .def("getRoot", &Scene::getRoot)
               .def("getButtonByName", &Scene::getButtonByName)
               .def("getTextBoxByName", &Scene::getTextBoxByName)
               .def("getEditBoxByName", &Scene::getEditBoxByName)
               .def("getNodeByName", &Scene::getNodeByName)
               .def("addSceneEventAction", &Scene::addSceneEventAction)
               .def("setShutdownActionName", &Scene::setShutdownActionName)
               .def("setStartDialog", &Scene::setStartDialog)
               .def("setFinishDialog", &Scene::setFinishDialog)
               .def("removeSceneEventAction", &Scene::removeSceneEventAction)
               .def("timerGetTime", &Scene::timerGetTime)
               .def("timerSetTime", &Scene::timerSetTime)
               .def("puzzlesCanBeSolved", &Scene::puzzlesCanBeSolved),
           luabind::class_<GameScene, Scene>("GameScene");
}
