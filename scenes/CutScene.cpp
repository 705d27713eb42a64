#include "scenes/CutScene.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImNodeCurveAnimation.h"
#include "engine/tarnsel/XmlValues.h"
#include "platform/Paths.h"
#include "scenes/AnimationManager.h"
#include "scenes/SceneInfo.h"

#include <tinyxml.h>

#include <algorithm>

CutScene::CutScene(const std::string& name) : Scene(name) {}

CutScene::~CutScene()
{
    detachAnimations();
    dropInputHandlers();
}

AnimationManager* CutScene::animationManager() const
{
    Game* game = Game::getInstance();
    return game ? game->getAnimationManager() : nullptr;
}

InputEventManager* CutScene::inputEvents() const
{
    return Game::getInstance();
}

void CutScene::release()
{
    m_objectNames.clear();
    // The handlers go before the scene: the game's dispatch must not call
    // a cut-scene that the manager is about to delete.
    dropInputHandlers();
    detachAnimations();
    Scene::release();
    m_objectNodes.clear();
    m_animations.clear();
}

void CutScene::loadFromXML()
{
    Scene::loadFromXML();
    readExtensionFile();
}

void CutScene::readExtensionFile()
{
    m_objectNames.clear();
    const std::string fileName = m_dataPath + "init_" + m_name + "_Ext.xml";
    TiXmlDocument document;
    if (!tarnsel::loadXmlFile(document, platform::resolveDataPath(fileName))) {
        log_line(DEBUG()) << "Error reading XML file: '" << fileName << "' row = " << document.ErrorRow() + 1
                          << " col = " << document.ErrorCol() + 1;
        log_line(WARNING()) << "CutScene: scene " << m_name << " can't read " << fileName
                            << ", it plays no animations";
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("Scene");
    if (!root) {
        log_line(WARNING()) << "CutScene: " << fileName << " has no Scene element, scene " << m_name
                            << " plays no animations";
        return;
    }

    // A missing attribute reads as empty; without a group no object could
    // find its animation, so none is kept.
    const auto required = [&](const char* attribute) {
        const char* value = root->Attribute(attribute);
        if (!value) {
            log_line(WARNING()) << "CutScene: " << fileName << " lacks the attribute " << attribute;
            return std::string();
        }
        return std::string(value);
    };
    const std::string skipButton = required("skipButton");
    if (!skipButton.empty()) m_skipButton = skipButton;
    m_finishEvent = required("finishEvent");
    m_animationName = required("animationName");
    if (m_animationName.empty()) {
        log_line(WARNING()) << "CutScene: " << fileName << " names no animation group, scene " << m_name
                            << " plays no animations";
        return;
    }

    for (const TiXmlElement* object = root->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const char* name = object->Attribute("name");
        if (!name || !*name) {
            log_line(WARNING()) << "CutScene: " << fileName << " line " << object->Row()
                                << ": Object without a name skipped";
            continue;
        }
        m_objectNames.emplace_back(name);
    }
}

void CutScene::startComing()
{
    if (InputEventManager* input = inputEvents()) {
        // Registered once, however often the scene comes back.
        input->removeKeyHandler(this);
        input->addKeyHandler(this);
        input->addMouseHandler(this);
    }
    Scene::startComing();
}

void CutScene::startLeaving()
{
    dropInputHandlers();
    Scene::startLeaving();
}

void CutScene::freezeChildren(bool freeze)
{
    InputEventManager* input = inputEvents();
    if (freeze) {
        if (input) input->removeMouseHandler(this);
        if (!m_attached) attachAnimations();
    } else if (input) {
        input->addMouseHandler(this);
    }
    Scene::freezeChildren(freeze);
}

void CutScene::attachAnimations()
{
    m_runningAnimations = 0;
    AnimationManager* animations = animationManager();
    for (const std::string& object : m_objectNames) {
        std::unique_ptr<KrImNodeCurveAnimation> animation =
            animations ? animations->getAnimation(m_animationName, object) : nullptr;
        if (!animation) {
            log_line(ERROR()) << "CutScene::startComing(): scene " << m_name << ", animation " << m_animationName
                              << " of object " << object << " not found";
            continue;
        }
        KrImNode* node = getNodeByName(object);
        if (!node) {
            log_line(ERROR()) << "CutScene::startComing(): scene " << m_name << ", node " << object
                              << " for animation " << m_animationName << " not found";
            continue;
        }
        // A second animation would stop the first without its end being
        // seen, and the scene would wait for it for ever.
        if (std::find(m_objectNodes.begin(), m_objectNodes.end(), node) != m_objectNodes.end()) {
            log_line(WARNING()) << "CutScene: scene " << m_name << " lists object " << object
                                << " twice, animated once";
            continue;
        }
        animation->setListener(this);
        node->SetAnimation(animation.get());
        animation->start(node);
        m_objectNodes.push_back(node);
        m_animations.push_back(std::move(animation));
        ++m_runningAnimations;
    }
    m_attached = true;
}

void CutScene::detachAnimations()
{
    if (m_animations.empty() || !m_sceneRoot) return;
    // Nodes of the list may have been deleted: only those still in the tree
    // are touched.
    std::vector<KrImNode*> pending{m_sceneRoot};
    while (!pending.empty()) {
        KrImNode* node = pending.back();
        pending.pop_back();
        const Animation* running = node->GetAnimation();
        const bool ours = running && std::any_of(m_animations.begin(), m_animations.end(),
                                                 [running](const auto& a) { return a.get() == running; });
        if (ours) node->SetAnimation(nullptr);
        for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) pending.push_back(child);
    }
}

void CutScene::dropInputHandlers()
{
    InputEventManager* input = inputEvents();
    if (!input) return;
    input->removeKeyHandler(this);
    input->removeMouseHandler(this);
}

void CutScene::resetCompleted()
{
    Scene::resetCompleted();
    m_completionDone = false;
}

void CutScene::onAnimationEvent(AnimationEvent event)
{
    const std::string name = event.getName();
    sendEvent("animation_" + name);
    if (name == AnimationEvent::ANIMATION_FINISHED) {
        if (m_runningAnimations > 0 && --m_runningAnimations == 0 && skipByAnimFinish()) complete();
    } else if (!m_finishEvent.empty() && name == m_finishEvent) {
        m_finishEventSeen = true;
    }
}

bool CutScene::onMouseUp(Uint8, float, float, const Uint8*)
{
    if (!skipByMouseDisabled()) complete();
    return false;
}

void CutScene::complete()
{
    if (m_completionDone) return;
    m_completionDone = true;
    onActionCompleted();
    onSceneCompleted();
}

bool CutScene::skipByMouseDisabled() const
{
    return m_sceneInfo && m_sceneInfo->skipByMouseDisable;
}

bool CutScene::skipByAnimFinish() const
{
    return m_sceneInfo && m_sceneInfo->skipByAnimFinish;
}
