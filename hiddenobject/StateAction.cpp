#include "hiddenobject/StateAction.h"

#include "hiddenobject/StateActions.h"

#include <functional>
#include <map>

std::unique_ptr<StateAction> makeStateAction(const std::string& type, HiddenObjectHost* scene,
                                             HiddenObject* object, HiddenObjectState* state)
{
    using Maker = std::function<StateAction*()>;
    const std::map<std::string, Maker> makers{
        {"changeState", [&] { return new ChangeStateAction(scene, object, state); }},
        {"runLua", [&] { return new RunLuaStateAction(scene, object, state); }},
        {"playAnimation", [&] { return new PlayAnimationStateAction(scene, object, state); }},
        {"wait", [&] { return new WaitStateAction(scene, object, state); }},
        {"show", [&] { return new ShowStateAction(scene, object, state); }},
        {"hide", [&] { return new HideStateAction(scene, object, state); }},
        {"startEffect", [&] { return new StartEffectStateAction(scene, object, state); }},
        {"stopEffect", [&] { return new StopEffectStateAction(scene, object, state); }},
        {"setEnabled", [&] { return new SetEnabledStateAction(scene, object, state); }},
    };
    const auto found = makers.find(type);
    return std::unique_ptr<StateAction>(found == makers.end() ? nullptr : found->second());
}
