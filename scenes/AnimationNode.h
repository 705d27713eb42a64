#pragma once

// Base of the scripted helpers that animate nodes of their own; scripts see
// the class without methods and hold its subclasses through it.
class AnimationNode {
public:
    virtual ~AnimationNode() = 0;

protected:
    AnimationNode() = default;
    AnimationNode(const AnimationNode&) = delete;
    AnimationNode& operator=(const AnimationNode&) = delete;
};
