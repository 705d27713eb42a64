#include "scenes/GameScene.h"

#include "app/IniSettings.h"
#include "scenes/SceneManager.h"

void GameScene::init()
{
    Scene::init();
    m_solved = false;
    m_solvedTime = 0.0f;
    addSceneEventAction("press_menu", "i_returnToStartMenu");
}

void GameScene::startComing()
{
    Scene::startComing();
    if (SceneManager* manager = SceneManager::getInstance()) manager->unloadUnusedVaults();
}

void GameScene::update(float dt)
{
    Scene::update(dt);
    if (!m_solved || isCompleted()) return;
    if (currentTime() > m_solvedTime + m_solvedTimeout) onSceneCompleted();
}

void GameScene::sendEvent(const std::string& event)
{
    Scene::sendEvent(event);
    if (event == "scene_solved") {
        m_solved = true;
        m_solvedTime = currentTime();
        m_solvedTimeout = getConfigFloatInRange(CONFIG_FILE, "gamesceneSolvedTimeout", 3.0f, 0.0f,
                                                MAX_SOLVED_TIMEOUT);
    }
}
