#include "hiddenobject/HiddenObjectState.h"

#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrResourceVault.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/StateAction.h"
#include "hiddenobject/StateXml.h"
#include "scenes/AnimationManager.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/PolySensorShape.h"
#include "scenes/SceneNodeLoader.h"

#include <tinyxml.h>

using namespace hiddenobjectxml;

HiddenObjectState::HiddenObjectState(HiddenObject* object, HiddenObjectHost* scene)
    : m_object(object),
      m_scene(scene)
{
}

HiddenObjectState::~HiddenObjectState()
{
    for (auto* list : {&m_enterActions, &m_stateActions, &m_leaveActions}) {
        for (StateAction* action : *list) delete action;
    }
}

void HiddenObjectState::loadFromXML(const TiXmlElement* element, const TiXmlElement* spriteElement,
                                    int index)
{
    const std::string objectName = m_object ? m_object->getName() : std::string();
    m_useHittest = false;
    m_name = text(element, "name");
    if (m_name.empty()) m_name = std::to_string(index);
    m_tooltipOnClick = text(element, "tooltipOnClick");

    if (element->Attribute("passive")) {
        readInt(element, "passive", m_passive);
        m_hintable = true;
    }

    if (has(element, "placement")) {
        const std::string placement = text(element, "placement");
        if (placement == "inventory") {
            m_placement = PLACEMENT_INVENTORY;
            m_targetObject = text(element, "targetObject");
            m_targetObjectState = text(element, "targetObjectState");
        } else if (placement == "taskbar") {
            m_placement = PLACEMENT_TASKBAR;
        } else {
            log_line(DEBUG()) << "Illegal value for <placement> attribute: " << placement;
        }
    }

    if (element->Attribute("onclickState")) {
        m_onclickState = text(element, "onclickState");
        m_hintable = true;
    }
    readFlag(element, "hintable", m_hintable);
    m_mouseEnterState = text(element, "mouseEnterState");
    m_mouseLeaveState = text(element, "mouseLeaveState");

    const TiXmlElement* tooltip = element->FirstChildElement("TooltipDesc");
    if (!tooltip && spriteElement) tooltip = spriteElement->FirstChildElement("TooltipDesc");
    if (tooltip)
        m_tooltipDescription =
            std::make_unique<TooltipDescription>(TooltipDescription{text(tooltip, "textId")});

    std::string vaultName = m_scene ? m_scene->getVaultId() : std::string();
    if (spriteElement) {
        loadSprite(spriteElement, vaultName);
    } else {
        log_line(DEBUG()) << "HiddenObjectState::loadFromXML  - no sprite info for HObject = <"
                          << objectName << ">, state name = <" << m_name << ">";
        m_useSpriteFromState = text(element, "useSpriteFromState");
        if (!m_useSpriteFromState.empty())
            log_line(DEBUG())
                << "HiddenObjectState::loadFromXML - using sprite from another State = <"
                << m_useSpriteFromState << "> for HObject = <" << objectName << ">, state name = <"
                << m_name << ">";
    }

    if (!m_sensorShape) {
        m_useShapeFromState = text(element, "useShapeFromState");
        if (m_useShapeFromState.empty() && text(element, "useHittest") == "1") {
            m_useHittest = true;
            log_line(DEBUG())
                << "HiddenObjectState::loadFromXML - using sprite Hittest for HObject = <"
                << objectName << ">, state name = <" << m_name << ">";
        }
    }

    m_effectsNode = new KrImNode();
    m_effectsNode->SetTraceable(false, KR_ALL_WINDOWS);
    if (const PolySensorShape* shape = getSensorShape()) {
        float x = 0.0f;
        float y = 0.0f;
        shape->getAveragePoint(&x, &y);
        m_effectsNode->SetPos(x, y, KR_ALL_WINDOWS);
    }
    if (m_sprite) {
        if (!m_useHittest) m_sprite->SetTraceable(false, KR_ALL_WINDOWS);
        addNode(m_effectsNode, m_sprite);
    } else {
        m_effectsNode->SetVisible(false, KR_ALL_WINDOWS);
        addNode(m_effectsNode, m_scene ? m_scene->getHiddenObjectsNode() : nullptr);
    }

    if (const TiXmlElement* effects = element->FirstChildElement("Effects")) {
        KrResourceVault* vault =
            m_scene && !vaultName.empty() ? m_scene->getVault(vaultName) : nullptr;
        const TiXmlDocument* document = element->GetDocument();
        loadNodesFromXML(nullptr, m_effectsNode, document ? document->RootElement() : nullptr,
                         effects, vault);
    }

    loadActions(element, "EnterActions", m_enterActions);
    loadActions(element, "StateActions", m_stateActions);
    loadActions(element, "LeaveActions", m_leaveActions);

    if (has(element, "glint") && m_scene) m_scene->addToGlint(text(element, "glint"), this);
}

void HiddenObjectState::loadSprite(const TiXmlElement* spriteElement, std::string& vaultName)
{
    const std::string spriteName = text(spriteElement, "sprite");
    if (spriteName.empty()) return;
    if (has(spriteElement, "vaultId")) vaultName = text(spriteElement, "vaultId");

    const std::string objectName = m_object ? m_object->getName() : std::string();
    KrResourceVault* vault = m_scene ? m_scene->getVault(vaultName) : nullptr;
    KrSpriteResource* resource = vault ? vault->GetSpriteResource(spriteName) : nullptr;
    if (!resource) {
        log_line(ERROR()) << "HiddenObjectState::loadFromXML - no sprite <" << spriteName
                          << "> in vault <" << vaultName << "> for HObject = <" << objectName
                          << ">, state name = <" << m_name << ">";
    } else {
        m_sprite = new KrSprite(resource);
        m_sprite->SetVisible(false, KR_ALL_WINDOWS);
        m_sprite->SetTraceable(false, KR_ALL_WINDOWS);
        m_sprite->SetNodeName(objectName + ":" + m_name);
        addNode(m_sprite, m_scene ? m_scene->getHiddenObjectsNode() : nullptr);
        log_line(DEBUG()) << "HiddenObjectState::loadFromXML  - added sprite = <" << spriteName
                          << "> for HObject = <" << objectName << ">, state name = <" << m_name
                          << ">";

        readFloat(spriteElement, "x", m_x);
        readFloat(spriteElement, "y", m_y);
        m_sprite->SetPos(m_x, m_y, KR_ALL_WINDOWS);
        readFloat(spriteElement, "rotX", m_rotX);
        readFloat(spriteElement, "rotY", m_rotY);
        readFloat(spriteElement, "rotZ", m_rotZ);
        m_sprite->SetRotation(m_rotX, m_rotY, m_rotZ, KR_ALL_WINDOWS);
        m_colorTransform.SetIdentity();
        int alpha = 255;
        if (readInt(spriteElement, "alpha", alpha)) m_colorTransform.SetAlpha(alpha);
        m_colorTransform.SetAdditive(text(spriteElement, "blend") == "ADD");
        m_sprite->SetColor(m_colorTransform, KR_ALL_WINDOWS);
    }

    // The shape takes clicks whether or not the sprite could be made.
    const std::string points = text(spriteElement, "points");
    if (!points.empty()) {
        m_sensorShape = std::make_unique<PolySensorShape>();
        m_sensorShape->parsePoints(points);
    }
}

void HiddenObjectState::loadActions(const TiXmlElement* element, const char* listName,
                                    std::vector<StateAction*>& actions)
{
    const TiXmlElement* list = element->FirstChildElement(listName);
    if (!list) return;
    for (const TiXmlElement* child = list->FirstChildElement("Action"); child;
         child = child->NextSiblingElement("Action")) {
        std::unique_ptr<StateAction> action =
            makeStateAction(text(child, "type"), m_scene, m_object, this);
        if (!action) {
            log_line(WARNING()) << "HiddenObjectState::loadFromXML - unknown action type <"
                                << text(child, "type") << "> in state <" << m_name << ">, line "
                                << child->Row() << ", skipped";
            continue;
        }
        action->loadFromXML(child);
        actions.push_back(action.release());
    }
}

template <class Has>
const HiddenObjectState* HiddenObjectState::follow(Has has,
                                                   std::string HiddenObjectState::*next) const
{
    const HiddenObjectState* state = this;
    // Every state can be visited once; a longer chain goes round in a circle.
    const int maxHops = m_object ? m_object->getStatesQuantity() : 0;
    for (int hops = 0; state; ++hops) {
        if (has(*state)) return state;
        const std::string& name = state->*next;
        if (name.empty() || !m_object || hops >= maxHops) return nullptr;
        state = m_object->getStateByName(name);
    }
    return nullptr;
}

KrSprite* HiddenObjectState::getSprite() const
{
    const HiddenObjectState* state =
        follow([](const HiddenObjectState& s) { return s.m_sprite != nullptr; },
               &HiddenObjectState::m_useSpriteFromState);
    return state ? state->m_sprite : nullptr;
}

PolySensorShape* HiddenObjectState::getSensorShape() const
{
    const HiddenObjectState* state =
        follow([](const HiddenObjectState& s) { return s.m_sensorShape != nullptr; },
               &HiddenObjectState::m_useShapeFromState);
    return state ? state->m_sensorShape.get() : nullptr;
}

bool HiddenObjectState::hitTest(float x, float y) const
{
    if (const PolySensorShape* shape = getSensorShape()) return shape->isPointInShape(x, y);
    if (!m_useHittest || !m_scene) return false;
    KrSprite* sprite = getSprite();
    if (!sprite) return false;
    KrImage* top = m_scene->topImageAt(static_cast<int>(x), static_cast<int>(y));
    return top && top == static_cast<KrImage*>(sprite);
}

void HiddenObjectState::detachFromScene()
{
    if (KrSprite* sprite = getSprite()) {
        sprite->SetVisible(false, KR_ALL_WINDOWS);
        sprite->SetTraceable(false, KR_ALL_WINDOWS);
    }
    if (m_effectsNode) m_effectsNode->SetVisible(false, KR_ALL_WINDOWS);
}

void HiddenObjectState::attachToScene()
{
    if (KrSprite* sprite = getSprite()) {
        sprite->SetVisible(true, KR_ALL_WINDOWS);
        if (m_useHittest) sprite->SetTraceable(true, KR_ALL_WINDOWS);
    }
    if (m_effectsNode) m_effectsNode->SetVisible(true, KR_ALL_WINDOWS);
}

bool HiddenObjectState::restoreAnimation(const std::string& key)
{
    KrSprite* sprite = getSprite();
    AnimationManager* animations = m_scene ? m_scene->getAnimationManager() : nullptr;
    std::unique_ptr<KrImNodeCurveAnimation> animation =
        animations ? animations->findAnimation(key) : nullptr;
    if (!sprite || !animation) return false;
    // The sprite stops the animation it held, which must still be alive.
    sprite->SetAnimation(animation.get());
    animation->start(sprite);
    m_restoredAnimation = std::move(animation);
    m_animationRunning = key;
    return true;
}
