#pragma once

#include "engine/animation/Animation.h"

class Runnable;

// An animation that writes its values into the node on demand and can run a
// finalizer when a one-shot play ends.
class FinalizedAnimation : public Animation {
public:
    // Drops the previous finalizer first; an owned one is deleted by the animation.
    virtual void setFinalizer(Runnable* finalizer, bool owned) = 0;
    // Writes the values for the current time into the node.
    virtual void apply(KrImNode* node) = 0;
    // Moves the clock without applying.
    virtual void setTime(float time) = 0;
    virtual void dropFinalizer(bool run) = 0;
};
