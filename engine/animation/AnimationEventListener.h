#pragma once

#include "engine/animation/AnimationEvent.h"

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void onAnimationEvent(AnimationEvent event) = 0;
};
