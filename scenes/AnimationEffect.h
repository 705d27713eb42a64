#pragma once

#include "engine/animation/AnimationEventListener.h"
#include "scenes/Effect.h"

#include <memory>
#include <string>

class AnimationManager;
class KrImNodeCurveAnimation;

// Plays a keyframe animation of the animation manager on another node of
// its scene. Starting the task starts the animation on the node; the task
// ends at once and the animation goes on by itself on its node.
//
// The effect owns its own copy of the animation. Its node may be deleted
// before the effect, and the effect before the node, in either order when
// the scene's tree goes: the effect touches the node only after finding it
// still in the tree the effect hangs in, and takes its animation off the node
// when it leaves that tree or is deleted.
class AnimationEffect : public Effect, public AnimationEventListener {
public:
    // Looks animations up in animations, which must outlive the links
    // being resolved; null finds none.
    explicit AnimationEffect(const AnimationManager* animations);
    // Takes the animation off its node when the node still runs it.
    ~AnimationEffect() override;
    // The same when the effect leaves the tree, while it can still find
    // the node there.
    void LeavingTree() override;

    // The node's attributes, then `resource` (the animation's key) and
    // `node` (the path of the node to animate) when present.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    // Finds the animation and the node (a plain name from root, a path
    // starting with ':' from the effect). Not passed on to the children.
    void ResolveLinks(KrImNode* root) override;

    // False when there is no animation or node to start.
    bool start() override;
    bool step(float dt) override;

    // Events of the animation are not used.
    void onAnimationEvent(AnimationEvent event) override;

    const std::string& getResource() const { return m_resource; }
    const std::string& getNodeName() const { return m_nodeName; }
    KrImNode* getTarget() const { return m_node; }
    KrImNodeCurveAnimation* getAnimation() const { return m_animation.get(); }

private:
    // Whether the node is still in the tree this effect hangs in.
    bool targetAlive() const;
    // Takes the effect's animation off the node when the node still runs it.
    void detachFromTarget();

    const AnimationManager* m_animations;
    std::string m_resource;
    std::string m_nodeName;
    KrImNode* m_node = nullptr;
    std::unique_ptr<KrImNodeCurveAnimation> m_animation;
};
