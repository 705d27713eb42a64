#pragma once

#include "scenes/AniSceneAction.h"

// Fades the scene's colour multipliers (red, green and blue) from where they stand to target: 0 darkens to black, 100 dims, 255 restores.
class FadeSceneAction : public AniSceneAction {
public:
    FadeSceneAction(Scene* scene, float duration, float target);
};
