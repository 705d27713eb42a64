#include "scenes/AlphaSceneAction.h"

#include "engine/nodes/KrImNodeLinearAnimation.h"

namespace {

KrImNodeLinearAnimation* alphaFade(float duration, float target)
{
    auto* animation = new KrImNodeLinearAnimation(duration, 0, false);
    animation->setLaneRelative(KrImNodeLinearAnimation::ALPHA, target, false);
    return animation;
}

}  // namespace

AlphaSceneAction::AlphaSceneAction(Scene* scene, float duration, float target)
    : AniSceneAction(scene, alphaFade(duration, target))
{
}
