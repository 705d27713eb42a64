#include "engine/animation/AnimationEvent.h"

const std::string AnimationEvent::ANIMATION_FINISHED = "AnimationEvent::ANIMATION_FINISHED";
