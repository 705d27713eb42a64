#include "hiddenobject/MoveStateActions.h"

#include "app/log/Log.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"

void MoveToInventoryStateAction::reset()
{
    StateAction::reset();
    HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    if (!inventory || !m_object) {
        log_line(ERROR()) << "MoveToInventoryStateAction::reset - the scene has no inventory";
        return;
    }
    const HiddenObjectState* current = m_object->getCurrentState();
    const bool immediate = !m_state || !m_state->getSprite();
    inventory->addItem(m_object, current ? current->getTargetObject() : std::string(), immediate);
}

bool MoveToInventoryStateAction::step(float)
{
    return !m_object || !m_object->getWaitLock();
}

void MoveToInventoryStateAction::stop()
{
    const HiddenObjectState* current = m_object ? m_object->getCurrentState() : nullptr;
    if (!current || current->getTargetObject().empty() || current->getTargetObjectState().empty())
        return;
    HiddenObject* target = m_scene ? m_scene->getHiddenObject(current->getTargetObject()) : nullptr;
    if (!target) {
        log_line(ERROR())
            << "MoveToInventoryStateAction::stop - targetObject specified, but there is no such "
               "HiddenObject, name = <"
            << current->getTargetObject() << ">";
        return;
    }
    target->setStateByName(current->getTargetObjectState(), false);
}

void MoveToInventoryStateAction::run()
{
    step(0.0f);
    stop();
}

void MoveToTaskBarStateAction::reset()
{
    StateAction::reset();
    HiddenObjectTaskBar* taskBar = m_scene ? m_scene->getTaskBar() : nullptr;
    if (!taskBar) {
        log_line(ERROR()) << "MoveToTaskBarStateAction::reset - the scene has no task bar";
        return;
    }
    taskBar->putItem(m_object);
}

bool MoveToTaskBarStateAction::step(float)
{
    return !m_object || !m_object->getWaitLock();
}

void MoveToTaskBarStateAction::run()
{
    if (HiddenObjectTaskBar* taskBar = m_scene ? m_scene->getTaskBar() : nullptr)
        taskBar->forceFinish(m_object);
}
