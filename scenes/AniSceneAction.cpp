#include "scenes/AniSceneAction.h"

#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "scenes/Scene.h"

AniSceneAction::AniSceneAction(Scene* scene, KrImNodeLinearAnimation* animation)
    : RunnableSceneAction(scene), m_animation(animation)
{
}

AniSceneAction::~AniSceneAction() = default;

void AniSceneAction::stop()
{
    if (m_animation) m_animation->stop();
}

bool AniSceneAction::step(float dt)
{
    KrImNode* root = m_scene ? m_scene->getRoot() : nullptr;
    if (!root || !m_animation) {
        if (isFirstRun())
            log_line(ERROR()) << "AniSceneAction::step - no scene root to animate"
                              << (m_scene ? " in scene " + m_scene->getName() : std::string());
        return true;
    }
    if (isFirstRun()) {
        m_animation->start(root);
        root->SetVisible(true, KR_ALL_WINDOWS);
    }
    m_animation->update(root, dt);
    return m_animation->isFinished();
}
