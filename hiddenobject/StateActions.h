#pragma once

#include "hiddenobject/StateAction.h"

#include <memory>
#include <string>

class KrImNode;
class KrImNodeCurveAnimation;

// The actions that states.xml names. Each is made when its state loads and
// is reused at every switch.

// Requests a state of its own object or of another one, and waits until
// that object's switch has ended.
class ChangeStateAction : public StateAction {
public:
    using StateAction::StateAction;

    void loadFromXML(const TiXmlElement* element) override;
    // Finds the target: the scene's object of objectName, else the owner.
    void reset() override;
    // Makes the request even when the action never ran.
    void run() override { step(0.0f); }
    bool step(float dt) override;

    HiddenObject* getTarget() const { return m_target; }

private:
    std::string m_objectName;
    std::string m_stateName;
    HiddenObject* m_target = nullptr;
};

// Calls a Lua global function with (scene, object).
class RunLuaStateAction : public StateAction {
public:
    using StateAction::StateAction;

    void loadFromXML(const TiXmlElement* element) override;
    bool step(float dt) override;

private:
    std::string m_funcName;
};

class ShowStateAction : public StateAction {
public:
    using StateAction::StateAction;

    bool step(float dt) override;
};

class HideStateAction : public StateAction {
public:
    using StateAction::StateAction;

    bool step(float dt) override;
};

// Runs an animation of the scene's animation manager on the state's sprite.
class PlayAnimationStateAction : public StateAction {
public:
    PlayAnimationStateAction(HiddenObjectHost* scene, HiddenObject* object,
                             HiddenObjectState* state);
    ~PlayAnimationStateAction() override;

    void loadFromXML(const TiXmlElement* element) override;
    void reset() override;
    void stop() override;
    // Done at once when there is no animation or no sprite to run it on.
    bool step(float dt) override;

    KrImNodeCurveAnimation* getAnimation() const { return m_animation.get(); }

private:
    std::string m_animationId;
    // The action owns the copy the animation manager made for it; the
    // sprite steps it while it is attached.
    std::unique_ptr<KrImNodeCurveAnimation> m_animation;
    // The sprite the animation was put on by the last reset.
    KrImNode* m_sprite = nullptr;
};

class WaitStateAction : public StateAction {
public:
    using StateAction::StateAction;

    void loadFromXML(const TiXmlElement* element) override;
    void reset() override;
    void stop() override { m_remaining = 0.0f; }
    bool step(float dt) override;

private:
    float m_time = 0.0f;
    float m_remaining = 0.0f;
};

// Starts or stops the effects below the state's effects node; done when
// none of them runs any more.
class EffectStateAction : public StateAction {
public:
    using StateAction::StateAction;

protected:
    // The first run sends command; then done when every effect is idle or
    // finished. Done at once without an effects node.
    bool stepEffects(const std::string& command, bool running);
};

class StartEffectStateAction : public EffectStateAction {
public:
    using EffectStateAction::EffectStateAction;

    bool step(float) override { return stepEffects("start", true); }
};

class StopEffectStateAction : public EffectStateAction {
public:
    using EffectStateAction::EffectStateAction;

    bool step(float) override { return stepEffects("stop", false); }
};

class SetEnabledStateAction : public StateAction {
public:
    using StateAction::StateAction;

    void loadFromXML(const TiXmlElement* element) override;
    bool step(float dt) override;

private:
    bool m_value = true;
};
