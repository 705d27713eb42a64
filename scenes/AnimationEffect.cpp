#include "scenes/AnimationEffect.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "scenes/AnimationManager.h"
#include "scenes/NodePath.h"

#include <tinyxml.h>

#include <vector>

AnimationEffect::AnimationEffect(const AnimationManager* animations) : m_animations(animations) {}

AnimationEffect::~AnimationEffect()
{
    detachFromTarget();
}

void AnimationEffect::LeavingTree()
{
    detachFromTarget();
    Effect::LeavingTree();
}

void AnimationEffect::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    Effect::LoadFromXML(element, vault);
    if (!element) return;
    if (const char* resource = element->Attribute("resource")) m_resource = resource;
    if (const char* node = element->Attribute("node")) m_nodeName = node;
}

void AnimationEffect::ResolveLinks(KrImNode* root)
{
    detachFromTarget();
    m_animation = m_animations ? m_animations->findAnimation(m_resource) : nullptr;
    if (!m_animation)
        log_line(ERROR()) << "AnimationEffect" << NodeName() << " can't find animation resource with name "
                          << m_resource << " (not exist or not in scenes.xml)";
    m_node = findByName(root, this, m_nodeName);
    if (!m_node) log_line(ERROR()) << "AnimationEffect" << NodeName() << " can't find node with name " << m_nodeName;
}

bool AnimationEffect::start()
{
    TimedTask::start();
    if (!m_node || !m_animation || !targetAlive()) return false;
    m_animation->setListener(this);
    m_node->SetAnimation(m_animation.get());
    m_animation->start(m_node);
    return true;
}

bool AnimationEffect::step(float)
{
    return true;
}

void AnimationEffect::onAnimationEvent(AnimationEvent) {}

void AnimationEffect::detachFromTarget()
{
    // A node stops the animation when it lets go of it, so a stopped one
    // is on no node and the tree need not be searched.
    if (m_animation && m_animation->isRunning() && targetAlive() && m_node->GetAnimation() == m_animation.get())
        m_node->SetAnimation(nullptr);
}

bool AnimationEffect::targetAlive() const
{
    if (!m_node) return false;
    const KrImNode* top = this;
    while (top->Parent()) top = top->Parent();
    std::vector<const KrImNode*> pending{top};
    while (!pending.empty()) {
        const KrImNode* node = pending.back();
        pending.pop_back();
        if (node == m_node) return true;
        for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.push_back(child);
    }
    return false;
}
