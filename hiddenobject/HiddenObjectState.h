#pragma once

#include "engine/KrColorTransform.h"
#include "engine/tarnsel/Lifeline.h"

#include <memory>
#include <string>
#include <vector>

class HiddenObject;
class HiddenObjectHost;
class KrImNode;
class KrImNodeCurveAnimation;
class KrSprite;
class PolySensorShape;
class StateAction;
class TiXmlElement;

// The text of the object hint tooltip shown while the mouse is over an
// object in a state.
struct TooltipDescription {
    std::string textId;
};

// One state of a hidden object: the sprite the player sees, the shape that
// takes clicks, where a found object goes, and the enter, state and leave
// actions its object runs (see HiddenObject).
class HiddenObjectState : public tarnsel::Lifeline {
public:
    enum Placement { PLACEMENT_NONE = 0, PLACEMENT_TASKBAR = 1, PLACEMENT_INVENTORY = 2 };

    HiddenObjectState(HiddenObject* object, HiddenObjectHost* scene);
    // Deletes its actions, shape and tooltip description. The sprite and the
    // effects node belong to the node tree, which may be gone already.
    virtual ~HiddenObjectState();
    HiddenObjectState(const HiddenObjectState&) = delete;
    HiddenObjectState& operator=(const HiddenObjectState&) = delete;

    // element: the State of states.xml; spriteElement: the State of
    // sprites.xml of the same name, or null; index: its place in the object.
    void loadFromXML(const TiXmlElement* element, const TiXmlElement* spriteElement, int index);

    const std::string& getName() const { return m_name; }
    // The state's own sprite, else the one useSpriteFromState leads to; null
    // when the chain ends without one. The chain takes at most as many hops
    // as the object has states, so names that refer in a circle end too.
    KrSprite* getSprite() const;
    PolySensorShape* getSensorShape() const;
    KrSprite* getOwnSprite() const { return m_sprite; }

    // The sensor shape's test; without one, with useHittest, whether the
    // sprite is the topmost image at the point; otherwise false.
    bool hitTest(float x, float y) const;

    void detachFromScene();
    void attachToScene();

    HiddenObject* getObject() const { return m_object; }
    Placement getPlacement() const { return m_placement; }
    const std::string& getTargetObject() const { return m_targetObject; }
    const std::string& getTargetObjectState() const { return m_targetObjectState; }
    const std::string& getTooltipOnClick() const { return m_tooltipOnClick; }
    const std::string& getOnclickState() const { return m_onclickState; }
    const std::string& getMouseEnterState() const { return m_mouseEnterState; }
    const std::string& getMouseLeaveState() const { return m_mouseLeaveState; }
    const std::string& getUseSpriteFromState() const { return m_useSpriteFromState; }
    const std::string& getUseShapeFromState() const { return m_useShapeFromState; }
    int getPassive() const { return m_passive; }
    bool isHintable() const { return m_hintable; }
    bool isUseHittest() const { return m_useHittest; }
    const TooltipDescription* getTooltipDescription() const { return m_tooltipDescription.get(); }
    KrImNode* getEffectsNode() const { return m_effectsNode; }
    bool isEffectsRunning() const { return m_effectsRunning; }
    void setEffectsRunning(bool running) { m_effectsRunning = running; }
    const std::string& getAnimationRunning() const { return m_animationRunning; }
    void setAnimationRunning(const std::string& key) { m_animationRunning = key; }

    // Puts the animation of the animation manager's key on the sprite and
    // starts it, as a saved state asks; false, and nothing changes, when the
    // key names no animation or there is no sprite.
    bool restoreAnimation(const std::string& key);

    const std::vector<StateAction*>& getEnterActions() const { return m_enterActions; }
    const std::vector<StateAction*>& getStateActions() const { return m_stateActions; }
    const std::vector<StateAction*>& getLeaveActions() const { return m_leaveActions; }

private:
    // Follows a chain of state names from this state: the first state on it
    // for which has() is true; null when the chain ends first.
    template <class Has>
    const HiddenObjectState* follow(Has has, std::string HiddenObjectState::*next) const;
    void loadSprite(const TiXmlElement* spriteElement, std::string& vaultName);
    void loadActions(const TiXmlElement* element, const char* listName,
                     std::vector<StateAction*>& actions);

    HiddenObject* m_object;
    HiddenObjectHost* m_scene;
    std::string m_name;
    std::string m_tooltipOnClick;
    Placement m_placement = PLACEMENT_NONE;
    std::string m_targetObject;
    std::string m_targetObjectState;
    std::string m_onclickState;
    std::string m_mouseEnterState;
    std::string m_mouseLeaveState;
    int m_passive = 0;
    std::unique_ptr<PolySensorShape> m_sensorShape;
    std::unique_ptr<TooltipDescription> m_tooltipDescription;
    std::string m_useShapeFromState;
    KrSprite* m_sprite = nullptr;
    KrImNode* m_effectsNode = nullptr;
    bool m_effectsRunning = false;
    std::string m_animationRunning;
    // The animation a saved state put back on the sprite.
    std::unique_ptr<KrImNodeCurveAnimation> m_restoredAnimation;
    std::string m_useSpriteFromState;
    bool m_useHittest = false;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_rotX = 0.0f;
    float m_rotY = 0.0f;
    float m_rotZ = 0.0f;
    KrColorTransform m_colorTransform;
    std::vector<StateAction*> m_enterActions;
    std::vector<StateAction*> m_stateActions;
    std::vector<StateAction*> m_leaveActions;
    bool m_hintable = false;
};
