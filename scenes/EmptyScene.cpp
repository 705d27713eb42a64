#include "scenes/EmptyScene.h"

#include "engine/nodes/KrImNode.h"
#include "scenes/SceneManager.h"

EmptyScene* EmptyScene::getInstance()
{
    // Never deleted: scenes and the manager may refer to it until the end.
    static EmptyScene* const instance = new EmptyScene();
    return instance;
}

EmptyScene::EmptyScene() : Scene("EmptyScene")
{
    setPersistent(true);
    m_sceneRoot = new KrImNode();
}

void EmptyScene::startComing()
{
    Scene::startComing();
    if (!m_pendingTarget) return;
    if (SceneManager* manager = SceneManager::getInstance()) manager->changeSceneFromCurrent(m_pendingTarget);
    m_pendingTarget = nullptr;
}
