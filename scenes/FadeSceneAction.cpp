#include "scenes/FadeSceneAction.h"

#include "engine/nodes/KrImNodeLinearAnimation.h"

namespace {

KrImNodeLinearAnimation* colorFade(float duration, float target)
{
    auto* animation = new KrImNodeLinearAnimation(duration, 0, false);
    for (int lane : {KrImNodeLinearAnimation::RED, KrImNodeLinearAnimation::GREEN, KrImNodeLinearAnimation::BLUE})
        animation->setLaneRelative(lane, target, false);
    return animation;
}

}  // namespace

FadeSceneAction::FadeSceneAction(Scene* scene, float duration, float target)
    : AniSceneAction(scene, colorFade(duration, target))
{
}
