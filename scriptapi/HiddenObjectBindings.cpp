#include "scriptapi/ScriptApi.h"

#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/Inventory.h"
#include "hiddenobject/TaskBar.h"
#include "scenes/DialogWindow.h"
#include "scenes/PolySensorShape.h"
#include "scenes/Scene.h"
#include "scriptapi/ScriptWholeNumber.h"

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

#include <limits>
#include <optional>

namespace {

// What scripts get as an object's scene: the hidden-object scene that holds
// it, or nil for an object held by something else.
HiddenObjectScene* sceneOf(const HiddenObject& object)
{
    return dynamic_cast<HiddenObjectScene*>(object.getScene());
}

// Checked, so that a script that casts another kind of scene gets nil
// instead of a value whose methods reach the wrong object.
HiddenObjectScene* castToHiddenObjectScene(Scene* scene)
{
    return dynamic_cast<HiddenObjectScene*>(scene);
}

DialogWindow* castToDialogWindow(Scene* scene)
{
    return dynamic_cast<DialogWindow*>(scene);
}

KrTextBox* castToKrTextBox(KrImNode* node)
{
    return node ? node->ToTextBox() : nullptr;
}

const std::string& sceneName(const HiddenObjectScene& scene)
{
    return scene.getName();
}

// The object and the inventory check the index against their own counts,
// after a number past an int has been refused rather than cut into one.
std::optional<int> scriptIndex(lua_Number index, const char* call)
{
    return scriptWholeNumber(index, std::numeric_limits<int>::min(),
                             std::numeric_limits<int>::max(), call, "index");
}

void setStateByIndex(HiddenObject& object, lua_Number index, bool force)
{
    if (const auto checked = scriptIndex(index, "HiddenObject.setStateByIndex"))
        object.setStateByIndex(*checked, force);
}

HiddenObjectState* getStateByIndex(const HiddenObject& object, lua_Number index)
{
    const auto checked = scriptIndex(index, "HiddenObject.getStateByIndex");
    return checked ? object.getStateByIndex(*checked) : nullptr;
}

HiddenObject* getItemInSlot(const Inventory& inventory, lua_Number index)
{
    const auto checked = scriptIndex(index, "Inventory.getItemInSlot");
    return checked ? inventory.getItemInSlot(*checked) : nullptr;
}

// Scripts pass names by value: the handles must not outlive the call.
void addItem(Inventory& inventory, HiddenObject* object, const std::string& target, bool immediate)
{
    inventory.addItem(object, target, immediate);
}

}  // namespace

// Every value of these classes is a reference to what its scene owns:
// scripts make none of them and never delete one.
luabind::scope registerHiddenObjectBindings()
{
    using namespace luabind;
    return class_<PolySensorShape>("PolySensorShape")
               .def("isPointInShape", &PolySensorShape::isPointInShape)
               .def("getAveragePoint", &PolySensorShape::getAveragePoint,
                    pure_out_value(_2) + pure_out_value(_3)),
           class_<HiddenObjectState>("HiddenObjectState")
               .def("getName", &HiddenObjectState::getName)
               .def("detachFromScene", &HiddenObjectState::detachFromScene)
               .def("attachToScene", &HiddenObjectState::attachToScene)
               .def("getSprite", &HiddenObjectState::getSprite)
               .def("getSensorShape", &HiddenObjectState::getSensorShape),
           class_<HiddenObject>("HiddenObject")
               .def("getName", &HiddenObject::getName)
               .def("getScene", &sceneOf)
               .def("setStateByName", &HiddenObject::setStateByName)
               .def("setStateByIndex", &setStateByIndex)
               .def("getCurrentStateName", &HiddenObject::getCurrentStateName)
               .def("getCurrentStateIndex", &HiddenObject::getCurrentStateIndex)
               .def("getPrevStateIndex", &HiddenObject::getPrevStateIndex)
               .def("getStatesQuantity", &HiddenObject::getStatesQuantity)
               .def("switchToNextState", &HiddenObject::switchToNextState)
               .def("switchToPrevState", &HiddenObject::switchToPrevState)
               .def("isStateSwitchFinished", &HiddenObject::isStateSwitchFinished)
               .def("getStateByIndex", &getStateByIndex)
               .def("getStateByName", &HiddenObject::getStateByName)
               .def("getStateSharedData", &HiddenObject::getStateSharedData)
               .def("setStateSharedData", &HiddenObject::setStateSharedData)
               .def("isAtInventory", &HiddenObject::isAtInventory)
               .def("setEnabled", &HiddenObject::setEnabled)
               .def("isEnabled", &HiddenObject::isEnabled),
           class_<Inventory>("Inventory")
               .def("addItem", &addItem)
               .def("removeItem", &Inventory::removeItem)
               .def("setActiveItem", &Inventory::setActiveItem)
               .def("clearActiveItem", &Inventory::clearActiveItem)
               .def("getActiveItem", &Inventory::getActiveItem)
               .def("getItemInSlot", &getItemInSlot)
               .def("getItemsQuantity", &Inventory::getItemsQuantity)
               .def("hasEmptySlots", &Inventory::hasEmptySlots),
           class_<HiddenObjectScene, Scene>("HiddenObjectScene")
               .def("getName", &sceneName)
               .def("getHiddenObject", &HiddenObjectScene::getHiddenObject)
               .def("getInventory", &HiddenObjectScene::getInventory)
               .def("setTooltipText", &HiddenObjectScene::setTooltipText)
               .def("hideTooltip", &HiddenObjectScene::hideTooltip)
               .def("showTooltip", &HiddenObjectScene::showTooltip)
               .def("activateLupa", &HiddenObjectScene::activateLupa)
               .def("getTaskBar", &HiddenObjectScene::getTaskBar),
           def("castToHiddenObjectScene", &castToHiddenObjectScene),
           def("castToDialogWindow", &castToDialogWindow), def("castToKrTextBox", &castToKrTextBox);
}
