#pragma once

#include "scenes/RunnableSceneAction.h"

#include <memory>

class KrImNodeLinearAnimation;

// Runs one animation on the scene's root until it has finished.
//
// The action steps its animation itself and leaves the root's own animation
// alone: the scene's update already steps the root's subtree every frame, so
// stepping the root here as well would run the scene's animations, and a
// fade attached to the root, at twice their speed.
class AniSceneAction : public RunnableSceneAction {
public:
    // Takes the animation over.
    AniSceneAction(Scene* scene, KrImNodeLinearAnimation* animation);
    ~AniSceneAction() override;

    void stop() override;
    // The first step starts the animation on the root and shows the root.
    // Done at once without a root to animate.
    bool step(float dt) override;

    KrImNodeLinearAnimation* getAnimation() const { return m_animation.get(); }

private:
    std::unique_ptr<KrImNodeLinearAnimation> m_animation;
};
