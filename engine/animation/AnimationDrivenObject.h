#pragma once

class Animation;

// Something that runs one Animation, stepped once per frame.
class AnimationDrivenObject {
public:
    virtual ~AnimationDrivenObject() = default;
    virtual void UpdateAnimation(float dt) = 0;
    virtual void SetAnimation(Animation* animation) = 0;
};
