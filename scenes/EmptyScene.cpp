#include "scenes/EmptyScene.h"

#include "engine/nodes/KrImNode.h"
#include "scenes/SceneManager.h"

EmptyScene* EmptyScene::getInstance()
{
    static EmptyScene instance;
    return &instance;
}

EmptyScene::EmptyScene() : Scene("EmptyScene")
{
    setPersistent(true);
    m_sceneRoot = new KrImNode();
}

EmptyScene::~EmptyScene()
{
    if (!m_sceneRoot->Parent()) delete m_sceneRoot;
}

void EmptyScene::startComing()
{
    Scene::startComing();
    if (!m_pendingTarget) return;
    if (SceneManager* manager = SceneManager::getInstance()) manager->changeSceneFromCurrent(m_pendingTarget);
    m_pendingTarget = nullptr;
}
