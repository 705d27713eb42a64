#include "hiddenobject/TaskBarActions.h"

#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/ObjectGroupAction.h"
#include "hiddenobject/Task.h"
#include "hiddenobject/TaskHint.h"

#include <memory>

namespace {

void hide(KrImNode* icon)
{
    if (icon) icon->SetVisible(false, KR_ALL_WINDOWS);
}

// The object stops waiting for its flight and can be clicked no more.
void release(HiddenObject* object)
{
    object->setWaitLock(false);
    object->setEnabled(false);
}

}  // namespace

void TaskBarAction::applyOnce(HiddenObjectHost* scene, TaskHint* hint)
{
    if (m_applied || !m_object || !hint) return;
    m_applied = true;
    apply(scene, hint);
}

void PlaceOnContourAction::apply(HiddenObjectHost* scene, TaskHint* hint)
{
    release(m_object);
    const std::string& name = m_object->getName();
    if (!hint->getTask()->isComplete() || hint->isLastTask()) {
        if (KrImNode* icon = hint->getObjectIcon(name)) icon->SetVisible(true, KR_ALL_WINDOWS);
    }

    const std::shared_ptr<ObjectGroupAction> group = hint->findGroup(name);
    if (!group || !group->gather(name)) return;

    HiddenObject* built = scene ? scene->getHiddenObject(group->getName()) : nullptr;
    if (scene) scene->playSound(HiddenObjectSound::ObjectConstructed);
    for (const std::string& component : group->getComponents()) {
        hide(hint->getObjectIcon(component));
        hide(hint->getContourIcon(component));
    }
    if (!built) return;
    // The object queues the second request behind the first switch.
    for (const std::string& state : group->getActionStates()) built->setStateByName(state, false);
}

void PlaceInsteadOfContourAction::apply(HiddenObjectHost* scene, TaskHint* hint)
{
    PlaceOnContourAction::apply(scene, hint);
    hide(hint->getContourIcon(m_object->getName()));
}

void RemoveObjectAction::apply(HiddenObjectHost*, TaskHint* hint)
{
    release(m_object);
    hide(hint->getContourIcon(m_object->getName()));
}
