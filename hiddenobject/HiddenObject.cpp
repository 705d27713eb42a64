#include "hiddenobject/HiddenObject.h"

#include "app/LuaManager.h"
#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/nodes/KrSprite.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/MoveStateActions.h"
#include "hiddenobject/StateAction.h"
#include "hiddenobject/StateXml.h"
#include "scenes/Scene.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <map>

using namespace hiddenobjectxml;

namespace {

const std::string kUndefined = "undefined";
const std::string kEmpty;
// Rounds of a force finish before it gives up on a switch that keeps
// starting new ones.
constexpr int kMaxForceRounds = 100;

// The switches one event starts: the outermost switch and every switch
// started while it runs. States whose actions ask for each other start
// switches within switches without end, until the stack runs out.
constexpr int kMaxSwitchesPerEvent = 100;
int s_switchDepth = 0;
int s_eventSwitches = 0;
// The names of the objects that switched in the event, in order.
std::vector<std::string> s_eventObjects;

class SwitchNesting {
public:
    SwitchNesting() { ++s_switchDepth; }
    ~SwitchNesting() { --s_switchDepth; }
    SwitchNesting(const SwitchNesting&) = delete;
    SwitchNesting& operator=(const SwitchNesting&) = delete;
};

}  // namespace

HiddenObject::HiddenObject(HiddenObjectHost* scene) : m_scene(scene) {}

HiddenObject::~HiddenObject()
{
    for (auto* list : {&m_switchActions, &m_continuousActions}) {
        for (StateAction* action : *list) {
            if (action->deleteWhenDone()) delete action;
        }
    }
    for (HiddenObjectState* state : m_states) delete state;
}

void HiddenObject::loadFromXML(const TiXmlElement* element, const TiXmlElement* spriteElement)
{
    m_hovered = false;
    m_currentStateIndex = 0;
    m_currentStateValid = false;
    m_prevStateIndex = -1;
    m_switchFinished = true;
    m_name = text(element, "name");
    if (has(element, "stateSharedData")) m_stateSharedData = text(element, "stateSharedData");
    if (has(element, "onclickState")) m_onclickState = text(element, "onclickState");
    if (has(element, "mouseEnterState")) m_mouseEnterState = text(element, "mouseEnterState");
    if (has(element, "mouseLeaveState")) m_mouseLeaveState = text(element, "mouseLeaveState");

    std::map<std::string, const TiXmlElement*> spriteStates;
    if (spriteElement) {
        for (const TiXmlElement* state = spriteElement->FirstChildElement("State"); state;
             state = state->NextSiblingElement("State")) {
            spriteStates.emplace(text(state, "name"), state);
        }
    } else {
        log_line(DEBUG()) << "HiddenObject::loadFromXML  - no sprite info for HiddenObject name = <"
                          << m_name << ">";
    }

    const TiXmlElement* states = element->FirstChildElement("States");
    for (const TiXmlElement* stateElement = states ? states->FirstChildElement("State") : nullptr;
         stateElement; stateElement = stateElement->NextSiblingElement("State")) {
        // A state without a name is named by its index, and so is its entry
        // of sprites.xml.
        std::string name = text(stateElement, "name");
        if (name.empty()) name = std::to_string(m_states.size());
        const auto sprite = spriteStates.find(name);
        auto* state = new HiddenObjectState(this, m_scene);
        m_states.push_back(state);
        state->loadFromXML(stateElement, sprite == spriteStates.end() ? nullptr : sprite->second,
                           static_cast<int>(m_states.size()) - 1);
    }
}

// The state machine

void HiddenObject::setState(int index, bool force)
{
    const int count = getStatesQuantity();
    if (count == 0 && index == 0) return;
    if (m_currentStateValid && index == m_currentStateIndex) return;
    if (index < 0 || index >= count || m_currentStateIndex < 0 || m_currentStateIndex >= count) {
        log_line(ERROR()) << "HiddenObject::setState() for hidden object " << m_name
                          << " bad index " << index;
        return;
    }
    if (force) {
        m_requests.clear();
        clearActions(m_continuousActions);
        clearActions(m_switchActions);
        m_prevStateIndex = m_currentStateIndex;
    }
    if (m_switchFinished && m_requests.empty()) {
        startSwitch(index);
    } else {
        m_requests.push_back(index);
    }
}

void HiddenObject::setStateByName(const std::string& name, bool force)
{
    const int index = findStateIndex(name);
    if (index >= 0) setState(index, force);
}

const std::string& HiddenObject::switchToNextState()
{
    const int count = getStatesQuantity();
    if (count == 0) return kEmpty;
    const int index = ((m_currentStateIndex + 1) % count + count) % count;
    setState(index, false);
    return m_states[index]->getName();
}

const std::string& HiddenObject::switchToPrevState()
{
    const int count = getStatesQuantity();
    if (count == 0) return kEmpty;
    const int index = m_currentStateIndex <= 0 || m_currentStateIndex > count
                          ? count - 1
                          : m_currentStateIndex - 1;
    setState(index, false);
    return m_states[index]->getName();
}

void HiddenObject::clearActions(std::vector<StateAction*>& actions)
{
    ++m_listClears;
    // Taken out first: a stop may reach this object again.
    std::vector<StateAction*> taken;
    taken.swap(actions);
    for (StateAction* action : taken) {
        action->stop();
        if (action->deleteWhenDone()) delete action;
    }
}

bool HiddenObject::admitSwitch()
{
    if (s_switchDepth == 0) {
        s_eventSwitches = 0;
        s_eventObjects.clear();
    }
    if (std::find(s_eventObjects.begin(), s_eventObjects.end(), m_name) == s_eventObjects.end())
        s_eventObjects.push_back(m_name);
    if (++s_eventSwitches <= kMaxSwitchesPerEvent) return true;
    if (s_eventSwitches == kMaxSwitchesPerEvent + 1) {
        log_line line(ERROR());
        line << "HiddenObject::setState - state changes of one event stopped after "
             << kMaxSwitchesPerEvent << ", their states keep asking for each other; objects ";
        for (std::size_t i = 0; i < s_eventObjects.size(); ++i)
            line << (i > 0 ? ", <" : "<") << s_eventObjects[i] << ">";
    }
    return false;
}

void HiddenObject::startSwitch(int index)
{
    if (!admitSwitch()) {
        m_requests.clear();
        return;
    }
    const SwitchNesting nesting;
    const bool firstSwitch = m_prevStateIndex == -1;
    m_prevStateIndex = m_currentStateIndex;
    m_currentStateIndex = index;
    HiddenObjectState* left = getStateByIndex(m_prevStateIndex);
    HiddenObjectState* entered = getStateByIndex(index);

    clearActions(m_continuousActions);
    const unsigned clears = m_listClears;

    if (m_currentStateValid && left) {
        for (StateAction* action : left->getLeaveActions()) {
            m_switchActions.push_back(action);
            action->reset();
            if (clears != m_listClears) return;
        }
    }
    for (StateAction* action : entered->getEnterActions()) {
        m_switchActions.push_back(action);
        action->reset();
        if (clears != m_listClears) return;
    }
    for (StateAction* action : entered->getStateActions()) {
        m_continuousActions.push_back(action);
        action->reset();
        if (clears != m_listClears) return;
    }

    placeAfterSwitch(left, entered, firstSwitch);
    if (clears != m_listClears) return;

    m_switchFinished = false;
    update(0.0f);
    setAttached(m_attached);
}

void HiddenObject::placeAfterSwitch(HiddenObjectState* left, HiddenObjectState* entered,
                                    bool firstSwitch)
{
    HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    const bool leftInInventory =
        left && left->getPlacement() == HiddenObjectState::PLACEMENT_INVENTORY;
    switch (entered->getPlacement()) {
    case HiddenObjectState::PLACEMENT_INVENTORY:
        if (firstSwitch) {
            if (inventory) inventory->addItem(this, std::string(), true);
        } else if (leftInInventory) {
            if (inventory && inventory->getActiveItem() == this) inventory->clearActiveItem(true);
            placeOnInventorySlot();
        } else {
            // A found object leaves its place, and its name goes with it.
            hideOwnObjectHint();
            auto* move = new MoveToInventoryStateAction(m_scene, this, left);
            m_switchActions.push_back(move);
            move->reset();
            if (m_scene) m_scene->playSound(HiddenObjectSound::GrabObject);
        }
        break;
    case HiddenObjectState::PLACEMENT_TASKBAR: {
        hideOwnObjectHint();
        auto* move = new MoveToTaskBarStateAction(m_scene, this, left);
        m_switchActions.push_back(move);
        move->reset();
        if (m_scene) m_scene->playSound(HiddenObjectSound::GrabObject);
        break;
    }
    case HiddenObjectState::PLACEMENT_NONE:
        // Only this object leaves the inventory: another selected item stays
        // in the player's hand.
        if (leftInInventory && inventory) {
            if (inventory->getActiveItem() == this) inventory->clearActiveItem(false);
            inventory->removeItem(this);
        }
        break;
    }
}

void HiddenObject::update(float dt)
{
    if (m_switchFinished) {
        stepActions(m_continuousActions, dt);
        return;
    }
    const unsigned clears = m_listClears;
    stepActions(m_switchActions, dt);
    if (clears == m_listClears && !m_switchFinished && m_switchActions.empty()) finishSwitch();
}

void HiddenObject::stepActions(std::vector<StateAction*>& actions, float dt)
{
    const unsigned clears = m_listClears;
    std::vector<StateAction*> finished;
    // By index: an action may append to the list it is in.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        StateAction* action = actions[i];
        const bool done = action->execute(dt);
        if (clears != m_listClears) return;
        if (done) {
            finished.push_back(action);
        } else if (!action->isBackgroundExecution()) {
            break;
        }
    }
    for (StateAction* action : finished) {
        action->stop();
        // A clear during the stop has stopped, removed and deleted what was
        // left of the list, this action included.
        if (clears != m_listClears) return;
        actions.erase(std::find(actions.begin(), actions.end(), action));
        if (action->deleteWhenDone()) delete action;
    }
}

void HiddenObject::finishSwitch()
{
    m_switchFinished = true;
    m_currentStateValid = true;
    HiddenObjectState* current = getCurrentState();
    if (m_scene) {
        const HiddenObjectState* owner = m_scene->getObjectHintOwner();
        if (owner && owner->getObject() == this) {
            if (current && current->getSprite()) {
                if (current->getTooltipDescription())
                    m_scene->showObjectHint(current->getTooltipDescription(), current);
            } else {
                m_scene->hideObjectHint();
            }
        }
    }

    const int prev = m_prevStateIndex;
    if (m_scene) {
        const std::string handler = m_scene->getSceneName() + "_stateChangeHandler";
        LuaManager* lua = LuaManager::getInstance();
        if (lua->isFunction(handler))
            lua->call(handler, this, m_prevStateIndex, m_currentStateIndex);
        if (prev >= 0) m_scene->checkCurrentTask();
    }
    // The handler or the task may have started a switch already; the queue
    // waits for that one to end.
    if (m_switchFinished && !m_requests.empty()) {
        const int next = m_requests.front();
        m_requests.pop_front();
        startSwitch(next);
    }
}

bool HiddenObject::forceFinishStateSwitch()
{
    if (m_switchFinished) return false;
    for (int round = 0; round < kMaxForceRounds; ++round) {
        // The switch list is emptied here: a walk of it further up the stack
        // must stop.
        const unsigned clears = ++m_listClears;
        // Each action leaves the list before it runs, so that a clear started
        // by the run cannot stop or delete it a second time.
        while (!m_switchActions.empty() && clears == m_listClears) {
            StateAction* action = m_switchActions.front();
            m_switchActions.erase(m_switchActions.begin());
            action->run();
            if (action->deleteWhenDone()) delete action;
        }
        if (clears == m_listClears && !m_switchFinished) finishSwitch();
        if (m_switchFinished) return true;
    }
    m_switchFinished = true;
    log_line(ERROR()) << "HiddenObject::forceFinishStateSwitch() "
                      << "dead loop detected";
    return true;
}

void HiddenObject::setAttached(bool attached)
{
    m_attached = attached;
    HiddenObjectState* current = getCurrentState();
    for (HiddenObjectState* state : m_states) {
        if (state != current || !attached) state->detachFromScene();
    }
    if (attached && current) current->attachToScene();
}

// Mouse

bool HiddenObject::hitTest(float x, float y) const
{
    HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    if (inventory && inventory->holds(this)) return inventory->hitTestSlot(this, x, y);
    const HiddenObjectState* current = getCurrentState();
    return current && current->hitTest(x, y);
}

bool HiddenObject::onMouseMove(float x, float y, const std::uint8_t* keyState, HiddenObject* under)
{
    if (m_active || !m_switchFinished) return false;
    const bool hit = hitTest(x, y);
    if (m_hovered && !hit) {
        log_line(DEBUG()) << "MouseLeave from HiddenObject: " << m_name;
        m_hovered = false;
        return handleMouseLeave(x, y, keyState);
    }
    if (!m_hovered && hit && under == this) {
        log_line(DEBUG()) << "MouseEnter to HiddenObject: " << m_name;
        m_hovered = true;
        return handleMouseEnter(x, y, keyState);
    }
    return false;
}

void HiddenObject::requestOwnOrObjectState(const std::string& stateName,
                                           const std::string& objectName)
{
    const std::string& name = stateName.empty() ? objectName : stateName;
    if (!name.empty()) setStateByName(name, false);
}

bool HiddenObject::handleMouseEnter(float x, float y, const std::uint8_t* keyState)
{
    HiddenObjectState* current = getCurrentState();
    if (m_scene) {
        m_scene->playSound(HiddenObjectSound::MouseEnter);
        if (!m_active && current && current->getTooltipDescription())
            m_scene->showObjectHint(current->getTooltipDescription(), current);
    }
    requestOwnOrObjectState(current ? current->getMouseEnterState() : kEmpty, m_mouseEnterState);
    return callMouseHandler("Enter", x, y, keyState);
}

void HiddenObject::hideOwnObjectHint()
{
    if (!m_scene) return;
    const HiddenObjectState* owner = m_scene->getObjectHintOwner();
    if (owner && owner->getObject() == this) m_scene->hideObjectHint();
}

bool HiddenObject::handleMouseLeave(float x, float y, const std::uint8_t* keyState)
{
    hideOwnObjectHint();
    const HiddenObjectState* current = getCurrentState();
    requestOwnOrObjectState(current ? current->getMouseLeaveState() : kEmpty, m_mouseLeaveState);
    return callMouseHandler("Leave", x, y, keyState);
}

bool HiddenObject::onMousePress(float x, float y, const std::uint8_t* keyState, int& code)
{
    code = 0;
    if (!hitTest(x, y) || !m_switchFinished || !m_enabled) return false;
    HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    HiddenObject* active = inventory ? inventory->getActiveItem() : nullptr;

    bool useActive = active != nullptr;
    if (inventory && inventory->holds(this)) {
        code = 2;
        if (active == this) {
            inventory->clearActiveItem(true);
        } else if (!active) {
            inventory->setActiveItem(this);
            if (m_scene) m_scene->hideObjectHint();
            useActive = false;
        }
    }

    if (useActive) {
        code = 2;
        const std::string handler = "objectUsedHandler_" + m_scene->getSceneName();
        LuaManager* lua = LuaManager::getInstance();
        if (lua->isFunction(handler)) {
            if (lua->callForBool(handler, m_scene->getLuaScene(), this, active))
                m_scene->playSound(HiddenObjectSound::UseObject);
            if (inventory->getActiveItem()) inventory->clearActiveItem(true);
        }
        return true;
    }

    const HiddenObjectState* current = getCurrentState();
    if (current && !current->getTooltipOnClick().empty() && m_scene) {
        m_scene->setTooltipText(current->getTooltipOnClick());
        m_scene->showTooltip();
    }
    const std::string& clickState = current && !current->getOnclickState().empty()
                                        ? current->getOnclickState()
                                        : m_onclickState;
    if (!clickState.empty()) {
        code = 2;
        setStateByName(clickState, false);
    }
    callMouseHandler("ButtonPressed", x, y, keyState);
    return true;
}

std::string HiddenObject::findMouseHandler(const std::string& event) const
{
    if (!m_scene) return std::string();
    const std::string& scene = m_scene->getSceneName();
    const std::string suffix = "_mouse" + event + "Handler";
    std::vector<std::string> names;
    if (const HiddenObjectState* current = getCurrentState())
        names.push_back(scene + "_" + m_name + "_" + current->getName() + suffix);
    names.push_back(scene + "_" + m_name + suffix);
    names.push_back(scene + "_default" + suffix);
    LuaManager* lua = LuaManager::getInstance();
    for (const std::string& name : names) {
        if (lua->isFunction(name)) return name;
    }
    return std::string();
}

bool HiddenObject::callMouseHandler(const std::string& event, float x, float y,
                                    const std::uint8_t* keyState)
{
    const std::string handler = findMouseHandler(event);
    if (handler.empty()) return false;
    const int key = keyState ? keyState[0] : 0;
    return LuaManager::getInstance()->callForBool(handler, this, x, y, key);
}

// Saved state

void HiddenObject::saveState(TiXmlElement* element) const
{
    element->SetAttribute("currentStateIndex", m_currentStateIndex);
    element->SetAttribute("currentStateValid", m_currentStateValid ? 1 : 0);
    element->SetAttribute("prevStateIndex", m_prevStateIndex);
    element->SetAttribute("stateSharedData", m_stateSharedData);
    element->SetAttribute("nonActiveZDepth", m_nonActiveZDepth);
    element->SetAttribute("active", m_active ? 1 : 0);
    element->SetAttribute("enabled", m_enabled ? 1 : 0);
    element->SetAttribute("waitLock", m_waitLock ? 1 : 0);
    element->SetAttribute("attached", m_attached ? 1 : 0);
    const HiddenObjectState* current = getCurrentState();
    if (!current) return;
    if (const KrSprite* sprite = current->getSprite()) {
        element->SetDoubleAttribute("x", sprite->X(0));
        element->SetDoubleAttribute("y", sprite->Y(0));
        element->SetDoubleAttribute("rot", sprite->RotZ(0));
        element->SetDoubleAttribute("scX", sprite->ScaleX(0));
        element->SetDoubleAttribute("scY", sprite->ScaleY(0));
        element->SetAttribute("alpha", sprite->CTransform(0).Alpha());
    }
    if (current->isEffectsRunning()) element->SetAttribute("effectsRunning", "1");
    if (!current->getAnimationRunning().empty())
        element->SetAttribute("animationRunning", current->getAnimationRunning());
}

bool HiddenObject::loadState(const TiXmlElement* element)
{
    const int count = getStatesQuantity();
    bool fits = true;
    const auto rejected = [&](const char* name) {
        log_line(WARNING()) << "HiddenObject::loadState - object <" << m_name << ">: saved " << name
                            << " <" << text(element, name)
                            << "> is out of range, the object keeps its own";
        fits = false;
    };

    // A saved index that is no number (the strict read logs it) does not fit
    // either: saving the object's own state over it would lose the progress.
    const auto unreadable = [&](const char* name) {
        if (has(element, name)) fits = false;
        return false;
    };

    int current = m_currentStateIndex;
    bool currentValid = m_currentStateValid;
    const bool hasCurrent =
        readInt(element, "currentStateIndex", current) || unreadable("currentStateIndex");
    if (!readFlag(element, "currentStateValid", currentValid)) unreadable("currentStateValid");
    if (hasCurrent && (current < 0 || current >= count)) {
        rejected("currentStateIndex");
    } else if (hasCurrent) {
        m_currentStateIndex = current;
        m_currentStateValid = currentValid;
    }
    int prev = m_prevStateIndex;
    if (readInt(element, "prevStateIndex", prev)) {
        if (prev < -1 || prev >= count) {
            rejected("prevStateIndex");
        } else {
            m_prevStateIndex = prev;
        }
    } else {
        unreadable("prevStateIndex");
    }
    if (element->Attribute("stateSharedData")) m_stateSharedData = text(element, "stateSharedData");
    readInt(element, "nonActiveZDepth", m_nonActiveZDepth);
    // The object loads unselected and not waiting: no cursor and no flight
    // survive a reload, and either flag left set would lock the object.
    m_active = false;
    m_waitLock = false;
    readFlag(element, "enabled", m_enabled);
    readFlag(element, "attached", m_attached);

    if (HiddenObjectState* state = getCurrentState()) {
        bool effectsRunning = false;
        if (readFlag(element, "effectsRunning", effectsRunning) && effectsRunning &&
            state->getEffectsNode()) {
            state->getEffectsNode()->BroadcastCommand("start_if_cycled");
            state->setEffectsRunning(true);
        }
        if (KrSprite* sprite = state->getSprite()) {
            const std::string animation = text(element, "animationRunning");
            if (!animation.empty()) {
                if (!state->restoreAnimation(animation))
                    log_line(WARNING())
                        << "HiddenObject::loadState - object <" << m_name << ">: saved animation <"
                        << animation << "> names no animation, not started";
            } else {
                float x = 0.0f, y = 0.0f, rot = 0.0f, scX = 1.0f, scY = 1.0f;
                readFloat(element, "x", x);
                readFloat(element, "y", y);
                readFloat(element, "rot", rot);
                readFloat(element, "scX", scX);
                readFloat(element, "scY", scY);
                sprite->SetPos(x, y, KR_ALL_WINDOWS);
                sprite->SetRotZ(rot, KR_ALL_WINDOWS);
                sprite->SetScale(scX, scY, KR_ALL_WINDOWS);
                int alpha = 255;
                if (readInt(element, "alpha", alpha)) {
                    KrColorTransform color = sprite->CTransform(0);
                    color.SetAlpha(alpha);
                    sprite->SetColor(color, KR_ALL_WINDOWS);
                }
            }
        }
    }
    setAttached(m_attached);
    return fits;
}

// Inventory

void HiddenObject::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    const HiddenObjectState* current = getCurrentState();
    KrSprite* sprite = current ? current->getSprite() : nullptr;
    if (active) {
        if (sprite) m_nonActiveZDepth = sprite->ZDepth();
        if (m_scene) m_scene->setCursor(sprite);
    } else {
        if (m_scene) m_scene->setCursor(nullptr);
        if (sprite) {
            sprite->SetZDepth(m_nonActiveZDepth);
            sprite->SetVisible(true, KR_ALL_WINDOWS);
        }
    }
}

void HiddenObject::placeOnInventorySlot(float x, float y, int width, int height)
{
    const HiddenObjectState* current = getCurrentState();
    KrSprite* sprite = current ? current->getSprite() : nullptr;
    if (!sprite) return;
    const KrRect& bounds = sprite->Bounds(0);
    const std::int64_t w = bounds.Width();
    const std::int64_t h = bounds.Height();
    const float px = width >= w ? x + static_cast<float>((width - w) / 2) : x;
    const float py = height >= h ? y + static_cast<float>((height - h) / 2) : y;
    sprite->SetPos(px, py, KR_ALL_WINDOWS);
}

void HiddenObject::placeOnInventorySlot()
{
    HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    float x = 0.0f, y = 0.0f;
    int width = 0, height = 0;
    if (inventory && inventory->getSlotBounds(this, x, y, width, height))
        placeOnInventorySlot(x, y, width, height);
}

// Queries

bool HiddenObject::isClickable() const
{
    if (!m_enabled || isAtInventory() || m_states.empty()) return false;
    const HiddenObjectState* current = getCurrentState();
    return (current && !current->getOnclickState().empty()) || !m_onclickState.empty();
}

HiddenObjectState* HiddenObject::getCurrentState() const
{
    return getStateByIndex(m_currentStateIndex);
}

const std::string& HiddenObject::getCurrentStateName() const
{
    const HiddenObjectState* current = getCurrentState();
    return current ? current->getName() : kUndefined;
}

HiddenObjectState* HiddenObject::getStateByIndex(int index) const
{
    return index >= 0 && index < getStatesQuantity() ? m_states[index] : nullptr;
}

HiddenObjectState* HiddenObject::getStateByName(const std::string& name) const
{
    return getStateByIndex(findStateIndex(name));
}

int HiddenObject::findStateIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i]->getName() == name) return static_cast<int>(i);
    }
    return -1;
}

bool HiddenObject::isAtInventory() const
{
    const HiddenObjectInventory* inventory = m_scene ? m_scene->getInventory() : nullptr;
    return inventory && inventory->holds(this);
}
