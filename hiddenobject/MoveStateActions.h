#pragma once

#include "hiddenobject/StateAction.h"

// The actions a switch makes for itself when the object enters a state
// placed in the inventory or on the task bar; state is the state the object
// left. Each lives for one switch: the object deletes it when it leaves the
// list.

// Hands the object to the inventory and waits until it has landed there.
class MoveToInventoryStateAction : public StateAction {
public:
    using StateAction::StateAction;

    // Adds the object to the inventory; at once when the left state has no
    // sprite to fly from.
    void reset() override;
    bool step(float dt) override;
    // Switches the current state's target object to its target state.
    void stop() override;
    void run() override;
    bool deleteWhenDone() override { return true; }
};

// Hands the object to the task bar and waits until it has landed there.
class MoveToTaskBarStateAction : public StateAction {
public:
    using StateAction::StateAction;

    void reset() override;
    bool step(float dt) override;
    // Lands the flight at once.
    void run() override;
    bool deleteWhenDone() override { return true; }
};
