#pragma once

#include "scenes/RunnableAction.h"

#include <memory>
#include <string>

class HiddenObject;
class HiddenObjectHost;
class HiddenObjectState;

// A step of a hidden-object state's enter, state or leave actions, run by its
// object from the frame update (see HiddenObject::update). It knows the
// scene, the object whose list holds it and the state it belongs to (for the
// move actions, the state the object left); it owns none of them.
class StateAction : public RunnableAction {
public:
    StateAction(HiddenObjectHost* scene, HiddenObject* object, HiddenObjectState* state)
        : m_scene(scene),
          m_object(object),
          m_state(state)
    {
    }

    // One step at time 0; the object's force finish uses it.
    void run() override { execute(0.0f); }
    // True for the actions a switch makes for itself: the object deletes
    // them when they leave its list.
    virtual bool deleteWhenDone() { return false; }

    HiddenObjectHost* getScene() const { return m_scene; }
    HiddenObject* getObject() const { return m_object; }
    HiddenObjectState* getState() const { return m_state; }

protected:
    HiddenObjectHost* m_scene;
    HiddenObject* m_object;
    HiddenObjectState* m_state;
};

// The action of an Action element's type ("changeState", "runLua", ...),
// not yet loaded; null for any other type.
std::unique_ptr<StateAction> makeStateAction(const std::string& type, HiddenObjectHost* scene,
                                             HiddenObject* object, HiddenObjectState* state);
