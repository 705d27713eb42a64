#pragma once

#include "engine/tarnsel/Lifeline.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class HiddenObjectHost;
class HiddenObjectState;
class StateAction;
class TiXmlElement;

// One clickable thing of a hidden-object scene: an ordered list of states,
// one of them current, and a queued state machine between them.
//
// A request (setState) while the object is idle starts a switch at once:
// the old state's leave actions and the new state's enter actions run one
// after the other from the frame update, the new state's state actions run
// while it is current, and a found object moves to the task bar or the
// inventory. Requests made during a switch wait in a queue and run in
// order, each after the previous switch finished; a forced request drops
// the queue and the running actions. At the end of each switch the scene's
// Lua "_stateChangeHandler" hears of it.
//
// Lua handlers and actions run while the object walks its action lists; any
// of them may force a switch of this very object, which empties the lists.
// The walks notice that and stop instead of touching what was removed.
class HiddenObject : public tarnsel::Lifeline {
public:
    explicit HiddenObject(HiddenObjectHost* scene);
    // Deletes its states and the move actions left in its lists. The scene
    // deletes its node tree first: the actions own the animations that the
    // sprites run, and the sprites are not touched here.
    virtual ~HiddenObject();
    HiddenObject(const HiddenObject&) = delete;
    HiddenObject& operator=(const HiddenObject&) = delete;

    // element: the HiddenObject of states.xml; spriteElement: the Object of
    // sprites.xml of the same name, or null.
    void loadFromXML(const TiXmlElement* element, const TiXmlElement* spriteElement);

    void setState(int index, bool force);
    void setStateByIndex(int index, bool force) { setState(index, force); }
    // A name no state bears does nothing.
    void setStateByName(const std::string& name, bool force);
    // Requests the next state (wrapping to the first) or the previous one
    // (wrapping to the last) and returns its name; empty for an object
    // without states.
    const std::string& switchToNextState();
    const std::string& switchToPrevState();

    // Steps the running switch's actions, or the current state's state
    // actions when no switch runs.
    void update(float dt);
    // Runs the switch's remaining actions at once, and any queued switch
    // after it; false when no switch was running.
    bool forceFinishStateSwitch();

    void setAttached(bool attached);
    bool isAttached() const { return m_attached; }

    bool hitTest(float x, float y) const;
    // Whether the mouse entering or leaving the object was handled by a Lua
    // handler that returned true. keyState: the key state of the input
    // dispatch, may be null; under: the object the scene found under the
    // mouse.
    bool onMouseMove(float x, float y, const std::uint8_t* keyState, HiddenObject* under);
    // Whether the object took the press; code: 2 when the press did
    // something, else 0.
    bool onMousePress(float x, float y, const std::uint8_t* keyState, int& code);

    void saveState(TiXmlElement* element) const;
    // Values that are missing, malformed or out of range keep the object's
    // own; each such value is logged. False when a saved state index lies
    // outside the object's states: the save belongs to other data.
    bool loadState(const TiXmlElement* element);

    // The object's sprite becomes the mouse cursor, or stops being it.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Centres the current state's sprite on the slot (x, y, width, height).
    void placeOnInventorySlot(float x, float y, int width, int height);
    // Puts the sprite onto the inventory slot that holds the object, if any.
    void placeOnInventorySlot();

    bool isClickable() const;

    const std::string& getName() const { return m_name; }
    HiddenObjectHost* getScene() const { return m_scene; }
    // Null when the current index lies outside the states.
    HiddenObjectState* getCurrentState() const;
    // "undefined" when the current index lies outside the states.
    const std::string& getCurrentStateName() const;
    int getCurrentStateIndex() const { return m_currentStateIndex; }
    bool isCurrentStateValid() const { return m_currentStateValid; }
    int getPrevStateIndex() const { return m_prevStateIndex; }
    int getStatesQuantity() const { return static_cast<int>(m_states.size()); }
    bool isStateSwitchFinished() const { return m_switchFinished; }
    HiddenObjectState* getStateByIndex(int index) const;
    HiddenObjectState* getStateByName(const std::string& name) const;
    // The index of the first state of that name; -1 when none.
    int findStateIndex(const std::string& name) const;
    const std::string& getStateSharedData() const { return m_stateSharedData; }
    void setStateSharedData(const std::string& data) { m_stateSharedData = data; }
    bool isAtInventory() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool getWaitLock() const { return m_waitLock; }
    void setWaitLock(bool waitLock) { m_waitLock = waitLock; }
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered) { m_hovered = hovered; }
    int getNonActiveZDepth() const { return m_nonActiveZDepth; }
    const std::string& getOnclickState() const { return m_onclickState; }
    const std::string& getMouseEnterState() const { return m_mouseEnterState; }
    const std::string& getMouseLeaveState() const { return m_mouseLeaveState; }

    // The Lua handler for a mouse event ("Enter", "Leave", "ButtonPressed"):
    // the first existing of the state's, the object's and the scene's
    // default handler; empty when none exists.
    std::string findMouseHandler(const std::string& event) const;

private:
    // Whether the event that is running may start one more switch; false,
    // with one line for the event, once it has started too many.
    bool admitSwitch();
    void startSwitch(int index);
    void finishSwitch();
    // Stops every action of the list, deletes those that ask for it and
    // empties the list.
    void clearActions(std::vector<StateAction*>& actions);
    void stepActions(std::vector<StateAction*>& actions, float dt);
    void placeAfterSwitch(HiddenObjectState* left, HiddenObjectState* entered, bool firstSwitch);
    // Hides the scene's object hint when it shows this object's name.
    void hideOwnObjectHint();
    bool handleMouseEnter(float x, float y, const std::uint8_t* keyState);
    bool handleMouseLeave(float x, float y, const std::uint8_t* keyState);
    bool callMouseHandler(const std::string& event, float x, float y, const std::uint8_t* keyState);
    void requestOwnOrObjectState(const std::string& stateName, const std::string& objectName);

    HiddenObjectHost* m_scene;
    std::string m_name;
    bool m_hovered = false;
    std::string m_onclickState;
    std::string m_mouseEnterState;
    std::string m_mouseLeaveState;
    std::vector<HiddenObjectState*> m_states;
    std::vector<StateAction*> m_switchActions;
    std::vector<StateAction*> m_continuousActions;
    std::deque<int> m_requests;
    bool m_switchFinished = true;
    int m_currentStateIndex = 0;
    bool m_currentStateValid = false;
    int m_prevStateIndex = -1;
    std::string m_stateSharedData;
    int m_nonActiveZDepth = 2147483647;
    bool m_active = false;
    bool m_enabled = true;
    bool m_waitLock = false;
    bool m_attached = true;
    // Counts the times the action lists were emptied by a forced request,
    // so that a walk of a list can tell that it was emptied under it.
    unsigned m_listClears = 0;
};
