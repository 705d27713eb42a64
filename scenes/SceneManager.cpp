#include "scenes/SceneManager.h"

#include "app/LuaManager.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "engine/KrColorTransform.h"
#include "engine/nodes/KrImNode.h"
#include "engine/tarnsel/Strings.h"
#include "engine/tarnsel/XmlValues.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/Laboratory.h"
#include "platform/Paths.h"
#include "scenes/AlphaSceneAction.h"
#include "scenes/CutScene.h"
#include "scenes/DialogWindow.h"
#include "scenes/Diary.h"
#include "scenes/EmptyScene.h"
#include "scenes/FadeSceneAction.h"
#include "scenes/GameScene.h"
#include "scenes/InputWindow.h"
#include "scenes/ProfilesWindow.h"
#include "scenes/RunnableAction.h"
#include "scenes/Scene.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneNodeLoader.h"
#include "scenes/SplashScene.h"
#include "scenes/StartMenu.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// True when node is root or lies below it.
bool isInTree(const KrImNode* root, const KrImNode* node)
{
    if (!root) return false;
    for (; node; node = node->Parent()) {
        if (node == root) return true;
    }
    return false;
}

}  // namespace

SceneManager* SceneManager::getInstance()
{
    return registered();
}

SceneManager::SceneManager()
{
    m_scenes.reserve(20);
    readSceneList();
}

SceneManager::~SceneManager()
{
    m_shuttingDown = true;
    for (auto& action : m_transitions) action->stop();
    m_transitions.clear();
    detachEmptyScene();
    m_activeScenes.clear();
    m_changeQueue.clear();
    releaseAll();
}

void SceneManager::readSceneList()
{
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(SCENE_LIST))) {
        logXmlLoadError(SCENE_LIST, &document);
        return;
    }
    const TiXmlElement* list = document.FirstChildElement("Scenes");
    if (!list) {
        log_line(ERROR()) << "SceneManager: " << SCENE_LIST << " has no Scenes element";
        return;
    }
    for (const TiXmlElement* element = list->FirstChildElement("Scene"); element;
         element = element->NextSiblingElement("Scene")) {
        auto info = std::make_unique<SceneInfo>();
        info->loadFromXML(element, false);
        std::unique_ptr<SceneInfo>& entry = m_sceneInfos[info->getId()];
        if (entry) {
            log_line(WARNING()) << "SceneManager: scene <" << info->getId() << "> is described twice in "
                                << SCENE_LIST << ", the later description is used";
        }
        entry = std::move(info);
    }
}

void SceneManager::addScene(Scene* scene)
{
    if (!scene) return;
    if (const SceneInfo* info = getSceneInfo(scene->getName())) {
        scene->setModal(info->modal);
        scene->setPersistent(info->persistent);
    }
    // The list owns its scenes: one listed twice (or the blank scene, which
    // lives for the whole run) would be deleted twice.
    const bool listed = std::any_of(m_scenes.begin(), m_scenes.end(),
                                    [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (listed || scene == EmptyScene::getInstance()) {
        log_line(ERROR()) << "Scene already added to SceneManager: <" << scene->getName() << ">";
        return;
    }
    m_scenes.emplace_back(scene);
}

void SceneManager::initNewScene(Scene* scene)
{
    if (!scene) return;
    addScene(scene);
    scene->init();
    scene->callLuaInitFunction("init_");
    if (ProfileManager::getInstance()->loadObjectState(scene)) {
        scene->callLuaInitFunction("init_after_loadstate_");
    } else {
        scene->callLuaInitFunction("init_new_");
        scene->runInitExpressions();
    }
}

void SceneManager::reinitExistingScene(Scene* scene)
{
    scene->resetCompleted();
    if (ProfileManager::getInstance()->loadObjectState(scene)) scene->callLuaInitFunction("init_after_loadstate_");
}

Scene* SceneManager::createScene(const std::string& name)
{
    return create<Scene>(name);
}

SplashScene* SceneManager::createSplashScene(const std::string& name)
{
    return create<SplashScene>(name);
}

GameScene* SceneManager::createGameScene(const std::string& name)
{
    return create<GameScene>(name);
}

CutScene* SceneManager::createCutScene(const std::string& name)
{
    return create<CutScene>(name);
}

HiddenObjectScene* SceneManager::createHiddenObjectScene(const std::string& name)
{
    return create<HiddenObjectScene>(name);
}

SceneDialog* SceneManager::createSceneDialog()
{
    return create<SceneDialog>("SceneDialog");
}

DialogWindow* SceneManager::createDialogWindow(const std::string& name)
{
    return create<DialogWindow>(name);
}

InputWindow* SceneManager::createInputWindow(const std::string& name)
{
    return create<InputWindow>(name);
}

ProfilesWindow* SceneManager::createProfilesWindow(const std::string& name)
{
    return create<ProfilesWindow>(name);
}

StartMenu* SceneManager::createStartMenu(const std::string& name)
{
    return create<StartMenu>(name);
}

Diary* SceneManager::createDiary()
{
    return create<Diary>(Diary::SCENE_NAME);
}

Diary* SceneManager::getDiary() const
{
    return dynamic_cast<Diary*>(getScene(Diary::SCENE_NAME));
}

Laboratory* SceneManager::createLaboratory()
{
    return create<Laboratory>(Laboratory::SCENE_NAME);
}

Laboratory* SceneManager::getLaboratory() const
{
    return dynamic_cast<Laboratory*>(getScene(Laboratory::SCENE_NAME));
}

void SceneManager::prepareSceneCreation(const std::string& name, bool showLoadingScreen,
                                        const std::string& luaCallback)
{
    ResourceManager* resources = ResourceManager::getInstance();
    log_line(DEBUG()) << "prepareSceneCreation for scene: " << name;
    m_pendingSceneName = name;
    resources->setLoadedCallback(luaCallback);

    log_line(DEBUG()) << "prepareSceneCreation for scene: " << name;
    if (const SceneInfo* info = getSceneInfo(name)) {
        for (const auto& vault : info->getVaults()) {
            // A vault without a file would only fail to load; the scene's
            // nodes fall back to the vaults that are there.
            if (resources->getVaultSize(vault->getId()) == 0) {
                log_line(WARNING()) << "SceneManager::prepareSceneCreation: unknown vault " << vault->getId()
                                    << " of scene " << name << " skipped";
                continue;
            }
            resources->addToQueue(vault->getId());
        }
    }
    for (const std::string& vault : m_diaryVaults) {
        if (resources->getVaultSize(vault) == 0) {
            log_line(WARNING()) << "SceneManager::prepareSceneCreation: unknown diary vault " << vault
                                << " skipped";
            continue;
        }
        resources->addToQueue(vault);
    }
    resources->logLoadedVaults();

    if (resources->getQueueSize() == 0) {
        // Called here, so no later load may call it again.
        resources->setLoadedCallback("");
        if (!luaCallback.empty()) LuaManager::getInstance()->call(luaCallback, true);
        return;
    }
    if (showLoadingScreen) {
        if (Scene* loadingScreen = getScene("LoadingScreen")) {
            log_line(DEBUG()) << "Show LoadingScreen";
            changeSceneFromCurrent(loadingScreen);
            return;
        }
        log_line(WARNING()) << "SceneManager::prepareSceneCreation: no LoadingScreen, loading " << name
                            << " at once";
    }
    resources->loadQueue();
}

Scene* SceneManager::getScene(const std::string& name) const
{
    for (const auto& scene : m_scenes) {
        if (scene->getName() == name) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::getActiveScene() const
{
    return m_activeScenes.empty() ? nullptr : m_activeScenes.back();
}

void SceneManager::changeSceneFromCurrent(Scene* target)
{
    if (!target) {
        log_line(ERROR()) << "SceneManager::changeSceneFromCurrent: no target scene";
        return;
    }
    if (refusedAtShutdown(target)) return;
    // Waits as asked: the blank scene's pending target is set only when the
    // change to it starts, so queued changes cannot overwrite each other's.
    if (m_changeRunning) {
        queueChange(target, false, true);
        return;
    }
    EmptyScene* empty = EmptyScene::getInstance();
    Scene* next = target;
    if (target != empty && !target->isModal() && target != empty->getPendingTarget()) {
        empty->setPendingTarget(target);
        next = empty;
    }
    changeScene(next, false);
}

void SceneManager::changeSceneFromCurrentToPrevious()
{
    if (refusedAtShutdown(nullptr)) return;
    const std::size_t count = m_activeScenes.size();
    if (count < 2) {
        log_line(ERROR()) << "SceneManager::changeSceneFromCurrentToPrevious: activeScenes.size()= " << count;
        return;
    }
    Scene* top = m_activeScenes.back();
    if (!top->isModal()) {
        log_line(ERROR()) << "SceneManager::changeSceneFromCurrentToPrevious: can't return from non modal scene "
                          << top->getName();
        return;
    }
    changeScene(m_activeScenes[count - 2], true);
}

void SceneManager::changeScene(Scene* target, bool backward)
{
    if (!target) {
        log_line(ERROR()) << "SceneManager::changeScene: no target scene";
        return;
    }
    if (refusedAtShutdown(target)) return;
    if (m_changeRunning) {
        queueChange(target, backward, false);
        return;
    }
    // A modal scene on the stack twice would be left, deactivated and
    // released once for each place, the second time after it was deleted.
    if (!backward && target->isModal() &&
        std::find(m_activeScenes.begin(), m_activeScenes.end(), target) != m_activeScenes.end()) {
        log_line(WARNING()) << "SceneManager::changeScene: " << target->getName()
                            << " is shown already, refused";
        startQueuedChange();
        return;
    }
    m_changeRunning = true;
    m_backwardChange = backward;

    if (!m_activeScenes.empty()) {
        Scene* top = m_activeScenes.back();
        top->freezeChildren(true);
        top->startLeaving();
        if (backward || target->isModal()) {
            leave(top, target->isModal());
        } else {
            const std::vector<Scene*> leaving = m_activeScenes;
            for (Scene* scene : leaving) leave(scene, false);
        }
    }
    target->setActive(true);
    target->freezeChildren(true);
    if (!backward) m_activeScenes.push_back(target);
    enter(target);
}

void SceneManager::queueChange(Scene* target, bool backward, bool throughEmpty)
{
    log_line(WARNING()) << "SceneManager::changeScene: change already running while trying to change to "
                        << target->getName();
    if (backward) {
        log_line(WARNING()) << "SceneManager::changeScene: backward change: skipping " << target->getName();
        return;
    }
    log_line(WARNING()) << "SceneManager::changeScene: forward change: queueing " << target->getName();
    m_changeQueue.push_back({target, throughEmpty});
}

void SceneManager::startQueuedChange()
{
    // A scene coming on screen may have started a change of its own (the
    // blank scene does); the queue then waits for that one, in its order.
    if (m_changeRunning || m_changeQueue.empty()) return;
    const QueuedChange next = m_changeQueue.front();
    m_changeQueue.pop_front();
    if (next.throughEmpty) {
        changeSceneFromCurrent(next.target);
    } else {
        changeScene(next.target, false);
    }
}

void SceneManager::leave(Scene* scene, bool modalTarget)
{
    scene->freezeChildren(true);
    const float time = fadeTime(scene, false);
    if (!modalTarget || m_backwardChange) {
        if (scene->isModal()) {
            addTransition(new AlphaSceneAction(scene, time, 0.0f));
        } else {
            addTransition(new FadeSceneAction(scene, time, 0.0f));
        }
    } else if (time > 0.0f) {
        addTransition(new FadeSceneAction(scene, time, 100.0f));
    }
}

void SceneManager::enter(Scene* scene)
{
    scene->freezeChildren(true);
    const float time = fadeTime(scene, true);
    if (m_backwardChange) {
        addTransition(new FadeSceneAction(scene, time, 255.0f));
        return;
    }
    KrColorTransform start;
    if (scene->isModal()) {
        start.Set(255, 0, 255, 0, 255, 0, 0);
    } else {
        start.Set(0, 0, 0, 0, 0, 0, 255);
    }
    if (KrImNode* root = scene->getRoot()) root->SetColor(start, -1);
    if (scene->isModal()) {
        addTransition(new AlphaSceneAction(scene, time, 255.0f));
    } else {
        addTransition(new FadeSceneAction(scene, time, 255.0f));
    }
}

void SceneManager::addTransition(RunnableAction* action)
{
    action->reset();
    m_transitions.emplace_back(action);
}

float SceneManager::fadeTime(const Scene* scene, bool entering) const
{
    const SceneInfo* info = getSceneInfo(scene->getName());
    if (!info) return 0.0f;
    return entering ? info->fadeInTime : info->fadeOutTime;
}

void SceneManager::update(float dt)
{
    // Scenes pushed by a handler during the loop are first updated next frame.
    const std::size_t count = m_activeScenes.size();
    for (std::size_t i = 0; i < count && i < m_activeScenes.size(); ++i) m_activeScenes[i]->update(dt);

    ResourceManager::getInstance()->checkLoading();

    for (std::size_t i = 0; i < m_transitions.size();) {
        if (m_transitions[i]->execute(dt)) {
            m_transitions[i]->stop();
            m_transitions.erase(m_transitions.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (m_transitions.empty() && m_changeRunning) endChange();
}

void SceneManager::endChange()
{
    // The change counts as running until the scenes it leaves behind are
    // released: their Lua shutdown actions may ask for changes, which must
    // wait in the queue instead of starting on a half-updated stack.
    Scene* current = nullptr;
    if (m_backwardChange) {
        if (!m_activeScenes.empty()) {
            Scene* top = m_activeScenes.back();
            m_activeScenes.pop_back();
            top->setActive(false);
        }
        current = m_activeScenes.empty() ? nullptr : m_activeScenes.back();
    } else if (!m_activeScenes.empty()) {
        current = m_activeScenes.back();
        if (m_activeScenes.size() >= 2 && !current->isModal()) {
            EmptyScene* empty = EmptyScene::getInstance();
            const std::vector<Scene*> below(m_activeScenes.begin(), m_activeScenes.end() - 1);
            m_activeScenes.assign(1, current);
            for (Scene* scene : below) {
                scene->setActive(false);
                const bool awaited = current == empty && scene == empty->getPendingTarget();
                if (!scene->isPersistent() && !awaited && scene != current) removeScene(scene);
            }
        }
    }
    m_changeRunning = false;
    m_backwardChange = false;
    if (current) {
        current->freezeChildren(false);
        current->startComing();
    }
    startQueuedChange();
}

void SceneManager::removeScene(Scene* scene)
{
    auto found = std::find_if(m_scenes.begin(), m_scenes.end(),
                              [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    if (found == m_scenes.end()) return;
    m_hostCache.clear();
    // A change queued to a scene that is going would start on a deleted one.
    for (auto change = m_changeQueue.begin(); change != m_changeQueue.end();) {
        if (change->target == scene) {
            log_line(WARNING()) << "SceneManager: queued change to removed scene " << scene->getName() << " dropped";
            change = m_changeQueue.erase(change);
        } else {
            ++change;
        }
    }
    std::unique_ptr<Scene> owned = std::move(*found);
    m_scenes.erase(found);
    owned->release();
}

void SceneManager::setDiaryRange(int chapter, int first, int last)
{
    // In 64 bits: a range up to INT_MAX would otherwise never end.
    const std::int64_t pages = static_cast<std::int64_t>(last) - first + 1;
    if (pages > Diary::MAX_PAGES) {
        log_line(WARNING()) << "SceneManager::setDiaryRange: pages " << first << " to " << last
                            << " of chapter " << chapter << " are more pages than a diary holds ("
                            << Diary::MAX_PAGES << "), the range stays as it was";
        return;
    }
    if (pages <= 0) {
        log_line(WARNING()) << "SceneManager::setDiaryRange: first page " << first
                            << " after the last " << last << ", the diary of chapter " << chapter
                            << " has no pages";
    }
    m_diaryChapter = chapter;
    m_diaryFirst = first;
    m_diaryLast = last;
    m_diaryVaults.clear();
    for (std::int64_t page = first; page <= last; ++page) {
        m_diaryVaults.insert("diarypage_" + std::to_string(chapter) + "_" + std::to_string(page) + ".dat");
    }
}

void SceneManager::getDiaryRange(int& chapter, int& first, int& last) const
{
    chapter = m_diaryChapter;
    first = m_diaryFirst;
    last = m_diaryLast;
}

Scene* SceneManager::findHostScene(KrImNode* node)
{
    if (!node) return nullptr;
    // A node may have moved to another tree, or a new node may have taken a
    // deleted one's address: a cached answer is checked before it is used.
    auto cached = m_hostCache.find(node);
    if (cached != m_hostCache.end()) {
        if (isInTree(cached->second->getRoot(), node)) return cached->second;
        m_hostCache.erase(cached);
    }
    for (const auto& scene : m_scenes) {
        if (isInTree(scene->getRoot(), node)) {
            m_hostCache[node] = scene.get();
            return scene.get();
        }
    }
    return nullptr;
}

float SceneManager::getSceneTime(KrImNode* node)
{
    const Scene* host = findHostScene(node);
    return host ? host->getSceneTime() : 0.0f;
}

SceneInfo* SceneManager::getSceneInfo(const std::string& name) const
{
    auto found = m_sceneInfos.find(name);
    return found == m_sceneInfos.end() ? nullptr : found->second.get();
}

void SceneManager::loadSceneVaults(const std::string& name)
{
    const SceneInfo* info = getSceneInfo(name);
    if (!info) return;
    for (const auto& vault : info->getVaults()) {
        if (!ResourceManager::getInstance()->loadVault(vault->getId())) {
            log_line(WARNING()) << "SceneManager::loadSceneVaults: can't load vault " << vault->getId()
                                << " of scene " << name;
        }
    }
}

void SceneManager::unloadUnusedVaults()
{
    std::set<std::string> inUse;
    for (const auto& scene : m_scenes) {
        const SceneInfo* info = getSceneInfo(scene->getName());
        if (!info) continue;
        for (const auto& vault : info->getVaults()) inUse.insert(tarnsel::stringToUpper(vault->getId()));
    }
    for (const std::string& vault : m_diaryVaults) inUse.insert(tarnsel::stringToUpper(vault));
    ResourceManager::getInstance()->unloadUnreferencedVaults(inUse);
}

void SceneManager::shutdown()
{
    m_shuttingDown = true;
    for (auto& action : m_transitions) action->stop();
    m_transitions.clear();
    for (Scene* scene : m_activeScenes) scene->saveToProfile();
    detachEmptyScene();
    m_activeScenes.clear();
    m_changeQueue.clear();
    m_changeRunning = false;
    m_backwardChange = false;
    releaseAll();
    m_hostCache.clear();
    LuaManager::destroyInstance();
}

bool SceneManager::refusedAtShutdown(const Scene* target) const
{
    if (!m_shuttingDown) return false;
    log_line(WARNING()) << "SceneManager: shut-down has begun, change to "
                        << (target ? target->getName() : std::string("the previous scene")) << " refused";
    return true;
}

void SceneManager::detachEmptyScene()
{
    // The blank scene outlives the manager: it must not keep its root in the
    // game's tree, nor point at a scene about to be deleted.
    EmptyScene* empty = EmptyScene::getInstance();
    if (empty->isActive()) empty->setActive(false);
    empty->setPendingTarget(nullptr);
}

void SceneManager::releaseAll()
{
    std::vector<std::unique_ptr<Scene>> scenes = std::move(m_scenes);
    m_scenes.clear();
    m_hostCache.clear();
    for (auto& scene : scenes) {
        scene->release();
        scene.reset();
    }
}
