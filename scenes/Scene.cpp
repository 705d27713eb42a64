#include "scenes/Scene.h"

#include "app/Game.h"
#include "app/LuaManager.h"
#include "app/Profile.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/tarnsel/XmlValues.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/XKrTextWidget.h"
#include "platform/Paths.h"
#include "puzzles/DragWidget.h"
#include "scenes/AnimationManager.h"
#include "scenes/ExpressionNode.h"
#include "scenes/NodePath.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneInfo.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeLoader.h"
#include "scenes/StoryManager.h"
#include "scenes/XButton.h"

#include <SDL.h>
#include <tinyxml.h>

#include <cstdio>
#include <vector>

namespace {

// Where a frozen scene's expressions see the pointer: left of and above
// every node.
constexpr float OFF_SCREEN = -1.0f;

// The game's managers; none before the game has made them or after it has
// let them go.
StoryManager* storyManager()
{
    Game* game = Game::getInstance();
    return game ? game->getStoryManager() : nullptr;
}

AnimationManager* animationManager()
{
    Game* game = Game::getInstance();
    return game ? game->getAnimationManager() : nullptr;
}

template <class Node = KrImNode>
Node* newNamedNode(const char* name)
{
    Node* node = new Node();
    node->SetNodeName(name);
    return node;
}

// Profiles are written with nine significant digits, so a time read back is
// the time saved.
void setTimeAttribute(TiXmlElement& element, const char* name, float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(seconds));
    element.SetAttribute(name, text);
}


}  // namespace

Scene::Scene(const std::string& name) : m_name(name) {}

Scene::~Scene() = default;

float Scene::currentTime() const
{
    Game* game = Game::getInstance();
    return game ? game->getCurrentTime() : 0.0f;
}

void Scene::init()
{
    if (m_sceneRoot) {
        log_line(ERROR()) << "Scene::init()" << m_name << " already inited!";
        // The new tree replaces the old one, which would otherwise be lost
        // with everything it holds.
        deleteNode(m_sceneRoot);
        m_sceneRoot = m_commonRoot = m_backgroundRoot = nullptr;
        m_sceneInitNode = m_sceneQuantNode = m_sceneActiveNode = nullptr;
        // The first init appended the description's folder.
        if (m_sceneInfo) {
            const std::string& folder = m_sceneInfo->getDataFolder();
            if (m_dataPath.size() >= folder.size() &&
                m_dataPath.compare(m_dataPath.size() - folder.size(), folder.size(), folder) == 0)
                m_dataPath.erase(m_dataPath.size() - folder.size());
        }
    }

    SceneManager* manager = SceneManager::getInstance();
    m_sceneInfo = manager ? manager->getSceneInfo(m_name) : nullptr;
    if (m_sceneInfo) {
        m_dataPath += m_sceneInfo->getDataFolder();
        m_luaInit = m_sceneInfo->getLuaInit();
        if (AnimationManager* animations = animationManager()) {
            for (const std::string& file : m_sceneInfo->getAnimations()) animations->loadFile(file);
        }
    } else {
        log_line(WARNING()) << "Can't find SceneInfo for creation of " << m_name;
    }

    m_sceneRoot = newNamedNode("_scene_root_");
    m_sceneRoot->SetListener(this);
    m_backgroundRoot = newNamedNode("_background_root_");
    addNode(m_backgroundRoot, m_sceneRoot);
    m_commonRoot = newNamedNode("_common_root_");
    m_commonRoot->SetListener(this);
    addNode(m_commonRoot, m_sceneRoot);
    createExpressionNodes();
    loadFromXML();
    m_sceneRoot->ResolveLinks(nullptr);
    // A scene inited again while on screen stays on screen.
    if (m_active) addNode(m_sceneRoot, nullptr);
}

void Scene::createExpressionNodes()
{
    m_sceneInitNode = newNamedNode<ExpressionNode>("_scene_init_");
    addNode(m_sceneInitNode, m_sceneRoot);
    m_sceneQuantNode = newNamedNode<ExpressionNode>("_scene_quant_");
    addNode(m_sceneQuantNode, m_sceneRoot);
    m_sceneActiveNode = newNamedNode<ExpressionNode>("_scene_active_");
    addNode(m_sceneActiveNode, m_sceneRoot);
}

void Scene::loadFromXML()
{
    const std::string path = m_dataPath + "init_" + m_name + ".xml";
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(path))) {
        logSceneXmlError(path, this, &document);
        return;
    }
    TiXmlElement* root = document.FirstChildElement("Scene");
    if (!root) return;
    const char* vaultName = root->Attribute("vault");
    KrResourceVault* vault = ResourceManager::getInstance()->getVault(vaultName ? vaultName : "common.dat");
    loadNodesFromXML(this, m_commonRoot, root, root, vault);
    dumpSceneNodes(logTemporaryFolder(), m_name, m_commonRoot);
}

void Scene::runInitExpressions()
{
    if (m_sceneInitNode) m_sceneInitNode->NotifyDependents();
}

void Scene::release()
{
    saveToProfile();
    m_eventActions.clear();
    if (m_sceneRoot) {
        deleteNode(m_sceneRoot);
        m_sceneRoot = m_commonRoot = m_backgroundRoot = nullptr;
        m_sceneInitNode = m_sceneQuantNode = m_sceneActiveNode = nullptr;
    }
    if (!m_shutdownActionName.empty()) LuaManager::getInstance()->call(m_shutdownActionName);
}

void Scene::setActive(bool active)
{
    if (active == m_active) return;
    m_active = active;
    if (active) {
        if (m_sceneRoot) {
            addNode(m_sceneRoot, nullptr);
            m_sceneRoot->BroadcastCommand("scene_active");
        }
        if (m_sceneActiveNode) m_sceneActiveNode->NotifyDependents();
    } else {
        if (m_sceneRoot) {
            m_sceneRoot->BroadcastCommand("scene_deactive");
            removeNode(m_sceneRoot);
        }
        saveToProfile();
    }
    m_timedEvents.clear();
    onActiveChanged(active);
}

void Scene::startComing()
{
    if (!m_playSession.isStarted()) start();

    if (m_startDialogPending) {
        m_startDialogPending = false;
        m_startDialogShown = true;
        LuaManager* lua = LuaManager::getInstance();
        const std::string function = "postStartDialog_" + m_name;
        if (lua->isFunction(function)) lua->call(function, this);
        setContentVisible(true);
    } else if (!m_startDialogShown && !m_startDialogName.empty()) {
        // A dialog that could not be shown is not recorded as seen, so the
        // player gets it once it can be shown.
        if (showDialog(m_startDialogName)) {
            m_startDialogPending = true;
        } else {
            setContentVisible(true);
        }
    }

    if (m_finishDialogPending) {
        m_finishDialogPending = false;
        m_finishDialogShown = true;
        if (StoryManager* story = storyManager()) story->startCurrentAction();
    }

    log_line(DEBUG()) << "Scene::startComing - scene <" << m_name << "> playTime = " << playTime();
}

void Scene::startLeaving()
{
    if (m_playSession.isStarted()) stop();
    log_line(DEBUG()) << "Scene::startLeaving - scene <" << m_name << "> playTime = " << playTime();
}

void Scene::update(float dt)
{
    if (m_sceneRoot) m_sceneRoot->UpdateAnimation(dt);

    if (m_sceneQuantNode) {
        // Where the widgets saw the pointer last: the scene's expressions
        // and its buttons follow the same pointer.
        int x = 0;
        int y = 0;
        if (KrEventManager* events = KrEventManager::GetInstance()) {
            events->PointerPosition(x, y);
        } else {
            SDL_GetMouseState(&x, &y);
        }
        // Scene files measure in the game's logical coordinates, which
        // differ from the window's pixels once the game scales its root.
        float logicalX = static_cast<float>(x);
        float logicalY = static_cast<float>(y);
        if (Game* game = Game::getInstance()) {
            logicalX = game->screenToLogicalX(logicalX);
            logicalY = game->screenToLogicalY(logicalY);
        }
        // A frozen scene (one under a modal window) is out of the pointer's
        // reach: what the player points at there is the window, so the
        // scene's expressions see the pointer off the screen, over nothing.
        if (m_frozen) logicalX = logicalY = OFF_SCREEN;
        // SetPos tells the dependents even when the mouse stands still.
        m_sceneQuantNode->SetPos(logicalX, logicalY, KR_ALL_WINDOWS);
    }

    // A handler may queue or clear events while the list is walked, so the
    // walk goes by index and takes each due entry out before sending it.
    const float now = currentTime();
    for (std::size_t i = 0; i < m_timedEvents.size();) {
        if (m_timedEvents[i].first <= now) {
            const std::string event = m_timedEvents[i].second;
            m_timedEvents.erase(m_timedEvents.begin() + static_cast<std::ptrdiff_t>(i));
            sendEvent(event);
        } else {
            ++i;
        }
    }

    if (!m_frozen) m_sceneTime += dt;
}

void Scene::freezeChildren(bool freeze)
{
    m_frozen = freeze;
    KrEventManager* widgets = KrEventManager::GetInstance();
    if (m_sceneRoot) {
        m_sceneRoot->SetTraceable(!freeze, KR_ALL_WINDOWS);
        if (widgets) widgets->SetSubtreeFrozen(m_sceneRoot, freeze);
    }
    if (freeze) {
        if (m_playSession.isStarted()) stop();
    } else if (!m_playSession.isStarted()) {
        start();
    }
    log_line(DEBUG()) << "[SCM] Scene::freezeChildren - scene <" << m_name << ">, freeze = <" << (freeze ? "1" : "0")
                      << ">, playTime = " << playTime();
    if (m_sceneRoot) m_sceneRoot->BroadcastCommand(freeze ? "scene_freeze" : "scene_defreeze");
    // The widget under the mouse may have changed with the traceability.
    Game* game = Game::getInstance();
    if (widgets && game) widgets->RefreshMouseOver(game->getEngine());
    onFreezeChanged(freeze);
}

KrImNode* Scene::getNodeByName(const std::string& path)
{
    if (!m_sceneRoot) return nullptr;
    return findByName(m_sceneRoot, m_sceneRoot, path, nullptr, false);
}

bool Scene::puzzlesCanBeSolved() const
{
    std::vector<const KrImNode*> pending;
    if (m_sceneRoot) pending.push_back(m_sceneRoot);
    while (!pending.empty()) {
        const KrImNode* node = pending.back();
        pending.pop_back();
        const auto* puzzle = dynamic_cast<const DragWidget*>(node);
        if (puzzle && !puzzle->canBeSolved()) return false;
        for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.push_back(child);
    }
    return true;
}

KrTextBox* Scene::getTextBoxByName(const std::string& path)
{
    KrImNode* node = getNodeByName(path);
    return node ? node->ToTextBox() : nullptr;
}

XKrTextWidget* Scene::getEditBoxByName(const std::string& path)
{
    return dynamic_cast<XKrTextWidget*>(getNodeByName(path));
}

XButton* Scene::getButtonByName(const std::string& path)
{
    return dynamic_cast<XButton*>(getNodeByName(path));
}

void Scene::onClick(XButton* button)
{
    if (button) sendEvent("press_" + button->NodeName());
}

void Scene::onMouseOut(XButton* button)
{
    if (button) sendEvent("mouse_out_" + button->NodeName());
}

void Scene::onMouseIn(XButton* button)
{
    if (button) sendEvent("mouse_in_" + button->NodeName());
}

bool Scene::setNodeEnabled(const std::string& path, bool enabled)
{
    if (!m_commonRoot) return false;
    KrImNode* node = findByName(m_commonRoot, m_commonRoot, path, nullptr, true);
    if (!node) return false;
    node->SetEnabled(enabled);
    return true;
}

void Scene::sendEvent(const std::string& event)
{
    if (event == "scene_solved") {
        if (Profile* profile = ProfileManager::getInstance()->getActiveProfile())
            profile->savePlayTime(m_name, playTime());
        freezeChildren(true);
        onActionCompleted();
    }

    const auto action = m_eventActions.find(event);
    if (action != m_eventActions.end()) {
        // The function may remove its own entry.
        const std::string function = action->second;
        LuaManager::getInstance()->call(function);
    }

    if (KrImNode* node = getNodeByName("_scene_on_event_" + event)) {
        node->NotifyDependents();
        if (ExpressionNode* expression = node->ToExpressionNode()) expression->applyDstLinks();
    }
}

void Scene::addSceneEventAction(const std::string& event, const std::string& function)
{
    m_eventActions[event] = function;
}

void Scene::removeSceneEventAction(const std::string& event)
{
    m_eventActions.erase(event);
}

void Scene::setContentVisible(bool visible)
{
    if (!m_commonRoot) return;
    m_commonRoot->SetVisible(visible, KR_ALL_WINDOWS);
    m_commonRoot->SetTraceable(visible, KR_ALL_WINDOWS);
}

void Scene::onActiveChanged(bool active)
{
    if (active && !m_startDialogShown && !m_startDialogName.empty()) setContentVisible(false);
}

void Scene::onActionCompleted()
{
    log_line(DEBUG()) << "Scene::onActionCompleted(), scene " << m_name;
    if (StoryManager* story = storyManager()) story->switchToNextAction();
}

void Scene::onSceneCompleted()
{
    if (m_completed) return;
    m_completed = true;
    log_line(DEBUG()) << "Scene::onSceneCompleted(), scene " << m_name;

    if (!m_finishDialogShown && !m_finishDialogName.empty()) {
        setContentVisible(false);
        if (showDialog(m_finishDialogName)) {
            m_finishDialogShown = true;
            m_finishDialogPending = true;
            return;
        }
        setContentVisible(true);
    }
    if (StoryManager* story = storyManager()) story->startCurrentAction();
}

bool Scene::showDialog(const std::string& dialogName)
{
    SceneManager* manager = SceneManager::getInstance();
    SceneDialog* dialog = manager ? manager->createSceneDialog() : nullptr;
    if (!dialog) {
        log_line(WARNING()) << "Scene::showDialog - scene <" << m_name << ">: no dialog scene to show <"
                            << dialogName << ">";
        return false;
    }
    // A dialog on screen already (over another scene, or this one) cannot
    // be shown twice at once.
    if (dialog->isActive()) {
        log_line(WARNING()) << "Scene::showDialog - scene <" << m_name << ">: the dialog scene is busy, <"
                            << dialogName << "> not shown";
        return false;
    }
    dialog->loadDialog(dialogName);
    manager->changeSceneFromCurrent(dialog);
    return true;
}

void Scene::onNodeEvent(std::string event, float delay)
{
    if (delay == 0.0f) {
        sendEvent(event);
        return;
    }
    m_timedEvents.emplace_back(currentTime() + delay, std::move(event));
}

void Scene::saveState(TiXmlNode* state)
{
    TiXmlElement sceneElement("Scene");
    sceneElement.SetAttribute("startDialogShown", m_startDialogShown ? 1 : 0);
    sceneElement.SetAttribute("finishDialogShown", m_finishDialogShown ? 1 : 0);
    setTimeAttribute(sceneElement, "sceneTime", m_sceneTime);
    for (const auto& [index, startTime] : m_timers) {
        TiXmlElement timer("Timer");
        timer.SetAttribute("index", index);
        setTimeAttribute(timer, "startTime", startTime);
        sceneElement.InsertEndChild(timer);
    }
    state->InsertEndChild(sceneElement);
}

void Scene::saveToProfile()
{
    if (!m_dataLoaded) {
        log_line(WARNING()) << "Scene::saveToProfile - scene <" << m_name
                            << ">: its data did not load, its saved state is kept as it was";
        return;
    }
    ProfileManager::getInstance()->saveObjectState(this);
}

void Scene::loadState(TiXmlNode* state)
{
    const TiXmlElement* sceneElement = state->FirstChildElement("Scene");
    if (!sceneElement) return;
    // Only finite times: a damaged profile must not bring NaN or infinity
    // into the clocks.
    tarnsel::readFlagAttribute(sceneElement, "startDialogShown", m_startDialogShown);
    tarnsel::readFlagAttribute(sceneElement, "finishDialogShown", m_finishDialogShown);
    tarnsel::readFloatAttribute(sceneElement, "sceneTime", m_sceneTime);
    for (const TiXmlElement* timer = sceneElement->FirstChildElement("Timer"); timer;
         timer = timer->NextSiblingElement("Timer")) {
        int index = 0;
        float startTime = 0.0f;
        if (tarnsel::readIntAttribute(timer, "index", index) &&
            tarnsel::readFloatAttribute(timer, "startTime", startTime))
            m_timers[index] = startTime;
    }
}

void Scene::setStartDialog(const std::string& dialogName)
{
    log_line(DEBUG()) << "[SCM] Scene::setStartDialog - for scene <" << m_name << ">, dialogName = <" << dialogName
                      << ">";
    m_startDialogName = dialogName;
}

float Scene::timerGetTime(int index)
{
    return m_sceneTime - m_timers[index];
}

void Scene::timerSetTime(int index, float seconds)
{
    m_timers[index] = m_sceneTime - seconds;
}

void Scene::callLuaInitFunction(const std::string& prefix)
{
    if (!m_luaInit || m_name.empty()) return;
    LuaManager* lua = LuaManager::getInstance();
    lua->doFile(m_scriptPrefix + m_name + ".lua");
    const std::string function = prefix + m_name;
    if (lua->isFunction(function)) lua->call(function, this);
}

void Scene::start()
{
    m_playSession.start(currentTime());
}

void Scene::stop()
{
    m_playSession.stop(currentTime());
}

float Scene::playTime() const
{
    return m_playSession.playTime(currentTime());
}
