#include "hiddenobject/StateActions.h"

#include "app/LuaManager.h"
#include "app/TimedTask.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrSprite.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/StateXml.h"
#include "scenes/AnimationManager.h"
#include "scenes/Scene.h"

#include <tinyxml.h>

using namespace hiddenobjectxml;

void ChangeStateAction::loadFromXML(const TiXmlElement* element)
{
    StateAction::loadFromXML(element);
    m_objectName = text(element, "objectName");
    m_stateName = text(element, "stateName");
    if (m_stateName.empty())
        log_line(ERROR()) << "ChangeStateAction::loadFromXML - <stateName> is required attribute, "
                             "you must specify "
                             "wanted state!";
}

void ChangeStateAction::reset()
{
    StateAction::reset();
    m_target = m_objectName.empty() ? m_object
                                    : (m_scene ? m_scene->getHiddenObject(m_objectName) : nullptr);
    if (!m_target) {
        log_line(WARNING()) << "ChangeStateAction::prepareToStart - no HiddenObject <"
                            << m_objectName << "> in the scene, nothing to change";
        return;
    }
    log_line(DEBUG()) << "ChangeStateAction::prepareToStart for object: " << m_target->getName();
}

bool ChangeStateAction::step(float)
{
    if (!m_target) return true;
    if (isFirstRun()) m_target->setStateByName(m_stateName, false);
    return m_target == m_object || m_target->isStateSwitchFinished();
}

void RunLuaStateAction::loadFromXML(const TiXmlElement* element)
{
    StateAction::loadFromXML(element);
    m_funcName = text(element, "funcName");
    if (m_funcName.empty())
        log_line(ERROR()) << "RunLuaStateAction::loadFromXML - <funcName> is required attribute";
}

bool RunLuaStateAction::step(float)
{
    if (!m_funcName.empty())
        LuaManager::getInstance()->call(m_funcName, m_scene ? m_scene->getLuaScene() : nullptr,
                                        m_object);
    return true;
}

bool ShowStateAction::step(float)
{
    if (!m_object) return true;
    m_object->setAttached(true);
    if (m_object->isAtInventory()) m_object->placeOnInventorySlot();
    return true;
}

bool HideStateAction::step(float)
{
    if (m_object) m_object->setAttached(false);
    return true;
}

PlayAnimationStateAction::PlayAnimationStateAction(HiddenObjectHost* scene, HiddenObject* object,
                                                   HiddenObjectState* state)
    : StateAction(scene, object, state)
{
}

PlayAnimationStateAction::~PlayAnimationStateAction() = default;

void PlayAnimationStateAction::loadFromXML(const TiXmlElement* element)
{
    StateAction::loadFromXML(element);
    m_animationId = text(element, "animationId");
    AnimationManager* animations = m_scene ? m_scene->getAnimationManager() : nullptr;
    if (animations && m_object)
        m_animation = animations->getAnimation(m_animationId, m_object->getName());
    if (!m_animation) {
        log_line(WARNING()) << "PlayAnimationStateAction::loadFromXML - no animation <"
                            << m_animationId << "_"
                            << (m_object ? m_object->getName() : std::string()) << ">";
        return;
    }
    bool cycled = false;
    if (readFlag(element, "cycled", cycled)) m_animation->setCycled(cycled);
}

void PlayAnimationStateAction::reset()
{
    StateAction::reset();
    KrSprite* sprite = m_state ? m_state->getSprite() : nullptr;
    m_sprite = nullptr;
    if (!sprite || !m_animation) return;
    m_sprite = sprite;
    sprite->SetAnimation(m_animation.get());
    m_animation->start(sprite);
    AnimationManager* animations = m_scene ? m_scene->getAnimationManager() : nullptr;
    m_state->setAnimationRunning(animations ? animations->getAnimationName(m_animation.get())
                                            : std::string());
}

void PlayAnimationStateAction::stop()
{
    // Only the action's own animation comes off: the sprite may run another
    // one by now.
    if (m_sprite && m_sprite->GetAnimation() == m_animation.get()) m_sprite->SetAnimation(nullptr);
    m_sprite = nullptr;
    if (m_state) m_state->setAnimationRunning(std::string());
}

bool PlayAnimationStateAction::step(float)
{
    return !m_sprite || m_animation->isFinished();
}

void WaitStateAction::loadFromXML(const TiXmlElement* element)
{
    StateAction::loadFromXML(element);
    readFloat(element, "time", m_time);
}

void WaitStateAction::reset()
{
    StateAction::reset();
    m_remaining = m_time;
}

bool WaitStateAction::step(float dt)
{
    m_remaining -= dt;
    return m_remaining <= 0.0f;
}

namespace {

// Whether every effect in node's subtree is idle or finished.
bool effectsIdle(const KrImNode* node)
{
    if (const auto* task = dynamic_cast<const TimedTask*>(node)) {
        const TimedTask::Phase phase = task->getPhase();
        if (phase != TimedTask::Phase::Idle && phase != TimedTask::Phase::Finished) return false;
    }
    for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (!effectsIdle(child)) return false;
    }
    return true;
}

}  // namespace

bool EffectStateAction::stepEffects(const std::string& command, bool running)
{
    KrImNode* effects = m_state ? m_state->getEffectsNode() : nullptr;
    if (!effects) return true;
    if (isFirstRun()) {
        effects->BroadcastCommand(command);
        m_state->setEffectsRunning(running);
    }
    const bool done = effectsIdle(effects);
    if (done) m_state->setEffectsRunning(false);
    return done;
}

void SetEnabledStateAction::loadFromXML(const TiXmlElement* element)
{
    StateAction::loadFromXML(element);
    int value = 1;
    if (readInt(element, "value", value)) m_value = value == 1;
}

bool SetEnabledStateAction::step(float)
{
    if (m_object) m_object->setEnabled(m_value);
    return true;
}
