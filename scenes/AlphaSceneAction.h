#pragma once

#include "scenes/AniSceneAction.h"

// Fades the scene's alpha multiplier from where it stands to target: 0 makes the scene transparent, 255 opaque.
class AlphaSceneAction : public AniSceneAction {
public:
    AlphaSceneAction(Scene* scene, float duration, float target);
};
