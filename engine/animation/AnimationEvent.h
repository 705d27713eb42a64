#pragma once

#include <string>

class Animation;
class KrImNode;

// A named moment of an animation on a node: its end, or a key of its event
// track. Passed by value.
class AnimationEvent {
public:
    static const std::string ANIMATION_FINISHED;

    AnimationEvent(const std::string& name, Animation* animation, KrImNode* node)
        : m_name(name), m_animation(animation), m_node(node) {}
    virtual ~AnimationEvent() = default;

    std::string getName() const { return m_name; }
    Animation* getAnimation() const { return m_animation; }
    KrImNode* getNode() const { return m_node; }

private:
    std::string m_name;
    Animation* m_animation;
    KrImNode* m_node;
};
