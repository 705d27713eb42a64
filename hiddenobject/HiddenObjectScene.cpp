#include "hiddenobject/HiddenObjectScene.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/LuaManager.h"
#include "app/ProfileManager.h"
#include "app/ResourceManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"
#include "engine/tarnsel/Random.h"
#include "engine/tarnsel/XmlValues.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectFiles.h"
#include "hiddenobject/HiddenObjectState.h"
#include "hiddenobject/StateXml.h"
#include "platform/Paths.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeLoader.h"
#include "scenes/Tooltip.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

using namespace hiddenobjectxml;

namespace {

constexpr int kHiddenObjectsDepth = 100;
constexpr int kProfessorTooltipDepth = 1000;
constexpr int kOverlayDepth = 1000;
// Pixels between a thing and the tooltip with its name.
constexpr float kObjectHintGap = 6.0f;
// Rounds of forced finishes before a save gives up on switches that keep
// starting new ones.
constexpr int kMaxSaveRounds = 100;
constexpr Uint8 kRightButton = 3;
// What the hint adds to the key of an object that cannot be clicked now.
constexpr int kNotClickableKey = 1000;
const char* const kRapidClickFlag = "rapidClickingTooltipShown";
// The professor's warning of a penalty: it speaks of that penalty only.
const char* const kRapidClickMessage = "TOOLTIPS.RAPID_CLICKING_PROTECTION_MESSAGE";

Game* game()
{
    return Game::getInstance();
}

KrImNode* newNode(const std::string& name, int depth)
{
    auto* node = new KrImNode();
    node->SetNodeName(name);
    node->SetZDepth(depth);
    return node;
}

void moveUnder(KrImNode* node, KrImNode* parent)
{
    if (node->Parent()) removeNode(node);
    addNode(node, parent);
}

// Where an image is drawn, in window pixels.
KrRect drawnBounds(KrImage* image)
{
    image->CalcTransformChain();
    KrRect bounds;
    image->QueryBoundingBox(bounds, 0);
    return bounds;
}

// A screen position truncated to an int; false for one no int holds (a
// node may be placed anywhere by its file).
bool toScreenInt(float v, std::int64_t& out)
{
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// Where a tooltip draws, relative to its own position: its panel, or its
// text box when it has none. False when it has neither, or when it stands
// or draws beyond what an int holds.
bool tooltipExtent(Tooltip& tooltip, KrRect& out)
{
    tooltip.CalcTransformChain();
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!toScreenInt(tooltip.CompositeXForm(0).x, x) ||
        !toScreenInt(tooltip.CompositeXForm(0).y, y))
        return false;
    std::int64_t edges[4];
    if (KrSprite* panel = tooltip.getBackground()) {
        const KrRect drawn = drawnBounds(panel);
        if (!drawn.IsValid()) return false;
        edges[0] = drawn.xmin - x;
        edges[1] = drawn.ymin - y;
        edges[2] = drawn.xmax - x;
        edges[3] = drawn.ymax - y;
    } else if (KrTextBox* box = tooltip.getTextBox()) {
        box->CalcTransformChain();
        std::int64_t boxX = 0;
        std::int64_t boxY = 0;
        if (!toScreenInt(box->CompositeXForm(0).x, boxX) ||
            !toScreenInt(box->CompositeXForm(0).y, boxY))
            return false;
        edges[0] = boxX - x;
        edges[1] = boxY - y;
        edges[2] = edges[0] + box->Width() - 1;
        edges[3] = edges[1] + box->Height() - 1;
    } else {
        return false;
    }
    for (const std::int64_t edge : edges)
        if (edge < INT_MIN || edge > INT_MAX) return false;
    out = KrRect(static_cast<int>(edges[0]), static_cast<int>(edges[1]), static_cast<int>(edges[2]),
                 static_cast<int>(edges[3]));
    return out.IsValid();
}

// Bounds of the rapid-click settings: an hour is far beyond any sensible
// time, and the scene keeps as many false clicks as the limit asks.
constexpr float kLongestSettingSeconds = 3600.0f;
constexpr int kMostFalseClicks = 1000;

}  // namespace

HiddenObjectScene::HiddenObjectScene(const std::string& name)
    : Scene(name),
      m_falseClickTimeLimit(
          getConfigFloatInRange(CONFIG_FILE, "falseClickTimeLimit", 30.0f, 0.0f, kLongestSettingSeconds)),
      // A limit below one would have the test look at clicks that are not
      // there.
      m_falseClicksAmountLimit(getConfigIntInRange("falseClicksAmountLimit", 5, 1, kMostFalseClicks)),
      m_falseClickTimePenalty(
          getConfigFloatInRange(CONFIG_FILE, "falseClickTimePenalty", 30.0f, 0.0f, kLongestSettingSeconds))
{
    m_rapidClickAnimation = new KrImNodeLinearAnimation(kPenaltySeconds, 0, false);
    m_rapidClickAnimation->setLaneAbsolute(KrImNodeLinearAnimation::ALPHA, 255.0f, 0.0f, false);
    m_rapidClickAnimation->setLaneRelative(KrImNodeLinearAnimation::POS_Y, -70.0f, true);
}

HiddenObjectScene::~HiddenObjectScene()
{
    if (m_mouseHandlerAdded && game()) game()->removeMouseHandler(this);
    dropFlights();
    // With the tree still there, no tooltip may keep an animation that goes.
    if (m_sceneRoot) {
        dropAnimation(m_objectsHint, m_hintAnimation);
        dropAnimation(m_rapidClickTooltip, m_rapidClickAnimation);
    }
    clearObjects();
    releaseSounds();
    delete m_hintAnimation;
    delete m_rapidClickAnimation;
}

void HiddenObjectScene::clearObjects()
{
    m_hintOwner = nullptr;
    m_glints.clear();
    m_savedObjects.clear();
    m_objects.clear();
    m_inventory.reset();
    m_taskBarFlights.clear();
    m_taskBar.reset();
}

void HiddenObjectScene::dropFlights()
{
    if (m_inventory) m_inventory->dropFlights();
    m_taskBarFlights.clear();
}

void HiddenObjectScene::releaseSounds()
{
    for (SoundManager::Sound** sound :
         {&m_useObjectSound, &m_grabObjectSound, &m_mouseEnterSound, &m_objectConstructedSound}) {
        if (*sound) (*sound)->release();
        *sound = nullptr;
    }
}

void HiddenObjectScene::dropAnimation(KrImNode* node, KrImNodeLinearAnimation*& animation)
{
    if (node && animation && node->GetAnimation() == animation) node->SetAnimation(nullptr);
    if (&animation != &m_rapidClickAnimation) {
        delete animation;
        animation = nullptr;
    }
}

// Set-up

void HiddenObjectScene::init()
{
    dropFlights();
    clearObjects();
    releaseSounds();
    m_finishPending = false;
    m_restoredFinished = false;
    m_falseClicks.clear();
    m_dataLoaded = false;
    Scene::init();

    m_hiddenObjectsNode = newNode("_HiddenObjects_", kHiddenObjectsDepth);
    m_hiddenObjectsNode->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    addNode(m_hiddenObjectsNode, m_sceneRoot);
    m_professorTooltipRoot = newNode("(professorTooltipRootNode)", kProfessorTooltipDepth);
    addNode(m_professorTooltipRoot, m_sceneRoot);
    findPredefinedNodes();

    // The objects, the inventory and the task bar are used by every later
    // step, whether or not the files load.
    m_inventory = std::make_unique<Inventory>(*this, *this);
    m_taskBar = std::make_unique<TaskBar>(*this);

    const std::string statesPath = m_dataPath + "states.xml";
    TiXmlDocument states;
    if (!tarnsel::loadXmlFile(states, platform::resolveDataPath(statesPath))) {
        logSceneXmlError(statesPath, this, &states);
        return;
    }
    const std::string spritesPath = m_dataPath + "sprites.xml";
    TiXmlDocument sprites;
    if (!tarnsel::loadXmlFile(sprites, platform::resolveDataPath(spritesPath))) {
        logSceneXmlError(spritesPath, this, &sprites);
        return;
    }
    const TiXmlElement* statesRoot = states.FirstChildElement("HiddenObjectScene");
    const TiXmlElement* spritesRoot = sprites.FirstChildElement("HOSceneSprites");
    if (!statesRoot) {
        log_line(ERROR()) << "HiddenObjectScene::init - " << statesPath
                          << " has no root HiddenObjectScene";
        return;
    }
    if (!spritesRoot) {
        log_line(ERROR()) << "HiddenObjectScene::init - " << spritesPath
                          << " has no root HOSceneSprites: no object has a sprite";
    }
    TiXmlElement emptySprites("HOSceneSprites");
    loadObjects(*statesRoot, spritesRoot ? *spritesRoot : emptySprites);
    m_taskBar->reportUnreachableTasks();
    m_dataLoaded = true;

    LuaManager* lua = LuaManager::getInstance();
    if (m_luaInit) lua->doFile("script/games/hiddenobject/CommonXO.lua");
    lua->doFile("script/games/hiddenobject/" + getName() + ".lua");

    m_taskBar->startTask();
    int rapidClicking = 1;
    if (readInt(statesRoot, "rapidClicking", rapidClicking)) m_rapidClicking = rapidClicking != 0;
    loadGlints(*statesRoot);
    scheduleGlints();
}

Tooltip* HiddenObjectScene::findTooltip(const char* name, const char* absentMessage,
                                        const char* typeMessage)
{
    KrImNode* node = getNodeByName(name);
    if (!node) {
        log_line(ERROR()) << absentMessage << name << ">!";
        return nullptr;
    }
    auto* tooltip = dynamic_cast<Tooltip*>(node);
    if (!tooltip) log_line(ERROR()) << typeMessage << name << ">!";
    return tooltip;
}

KrImNode* HiddenObjectScene::findNode(const char* name, const char* absentMessage)
{
    KrImNode* node = getNodeByName(name);
    if (!node) log_line(ERROR()) << absentMessage << name << ">!";
    return node;
}

void HiddenObjectScene::findPredefinedNodes()
{
    m_rapidClickTooltip = findTooltip(
        "rapidClickingWarningTooltip",
        "No predefined object for Rapid Clicking Warning Tooltip, node name = <",
        "Predefined object for Rapid Clicking Warning Tooltip is not an instance of Tooltip type, "
        "node name = <");
    if (m_rapidClickTooltip) {
        moveUnder(m_rapidClickTooltip, m_hiddenObjectsNode);
        m_rapidClickTooltip->SetVisible(false, KR_ALL_WINDOWS);
        m_rapidClickTooltip->SetTraceable(false, KR_ALL_WINDOWS);
    }
    m_professorTooltip = findTooltip(
        "ProfessorHint", "No predefined object for Professor Tooltip, node name = <",
        "Predefined object for Professor Tooltip is not an instance of Tooltip type, node name = <");
    if (m_professorTooltip) moveUnder(m_professorTooltip, m_professorTooltipRoot);
    m_objectsHint = findTooltip(
        "ObjectsHint", "No predefined object for Objects Hint, node name = <",
        "Predefined object for Objects hint is not an instance of Tooltip type, node name = <");
    if (m_objectsHint) {
        moveUnder(m_objectsHint, m_hiddenObjectsNode);
        m_objectsHint->SetTraceable(false, KR_ALL_WINDOWS);
    }
    m_magnifier = findNode("mglass", "No predefined object for Lupa, node name = <");
    if (m_magnifier) {
        m_magnifier->BroadcastCommand("hide");
        m_magnifier->SetTraceable(false, KR_ALL_WINDOWS);
    }
    m_rapidClickEffect =
        findNode("rapidClickingProtectionEffect",
                 "No predefined object for Rapid Clicking Protection Effect, node name = <");
    m_hintEffect = findNode("hintEffect", "No predefined Hint Effect for Hidden Objects, node name = <");
    if (KrImNode* overlay = getNodeByName("overlay")) {
        moveUnder(overlay, m_hiddenObjectsNode);
        overlay->SetZDepth(kOverlayDepth);
    }
    m_passiveHintEffect =
        findNode("hintEffectForPassiveObjects",
                 "No predefined Hint Effect for Passive Hidden Objects, node name = <");
    m_background = findNode("Background", "Background sprite not found, node name = <");
}

void HiddenObjectScene::loadObjects(const TiXmlElement& statesRoot,
                                    const TiXmlElement& spritesRoot)
{
    if (m_taskBar) m_taskBar->load(statesRoot.FirstChildElement("TaskBar"));
    if (has(&statesRoot, "vaultId")) m_vaultId = text(&statesRoot, "vaultId");
    m_tooltipOnFinish = text(&statesRoot, "tooltipOnFinish");
    SoundManager* sounds = game() ? game()->getSoundManager() : nullptr;
    const auto loadSound = [&](const char* attribute, SoundManager::Sound*& sound) {
        if (sounds && has(&statesRoot, attribute)) sound = sounds->loadSound(text(&statesRoot, attribute));
    };
    loadSound("useObjectSoundId", m_useObjectSound);
    loadSound("grabObjectSoundId", m_grabObjectSound);
    loadSound("mouseEnterSoundId", m_mouseEnterSound);
    loadSound("objectConstructedSoundId", m_objectConstructedSound);
    m_objects = loadHiddenObjects(this, &statesRoot, &spritesRoot);
}

void HiddenObjectScene::runInitExpressions()
{
    Scene::runInitExpressions();
    for (const auto& object : m_objects) object->setState(object->getCurrentStateIndex(), false);
}

void HiddenObjectScene::release()
{
    endPenalty();
    dropFlights();
    if (m_sceneRoot) {
        dropAnimation(m_objectsHint, m_hintAnimation);
        dropAnimation(m_rapidClickTooltip, m_rapidClickAnimation);
    }
    Scene::release();
    // The objects, the inventory and the task bar point into the tree that
    // went; init makes them anew.
    clearObjects();
    m_hiddenObjectsNode = m_professorTooltipRoot = nullptr;
    m_objectsHint = m_professorTooltip = m_rapidClickTooltip = nullptr;
    m_magnifier = m_rapidClickEffect = m_hintEffect = m_passiveHintEffect = m_background = nullptr;
    for (auto& [name, glint] : m_glints) glint.effectNode = nullptr;
}

void HiddenObjectScene::startComing()
{
    Scene::startComing();
    if (SceneManager* manager = SceneManager::getInstance()) manager->unloadUnusedVaults();
    if (game()) {
        game()->addMouseHandler(this);
        m_mouseHandlerAdded = true;
    }
    if (!m_taskBar) return;
    m_taskBar->checkCurrentTask();
    // Restored with its last task done, the scene hands on by the path its
    // end took in play: the game's handler of that task, then the finishing.
    if (m_restoredFinished) {
        m_restoredFinished = false;
        m_taskBar->callFinishedHandler();
    }
    // A scene saved once its last task was done and the closing click taken
    // comes back with nothing left to play: it finishes again, or the story
    // would stand still in it.
    if (m_taskBar->isFinished() && !m_finishPending && !m_completed) finishScene();
}

void HiddenObjectScene::startLeaving()
{
    if (m_mouseHandlerAdded && game()) game()->removeMouseHandler(this);
    m_mouseHandlerAdded = false;
    m_falseClicks.clear();
    // The penalty's cursor is a node of this scene, which may be deleted
    // once it has left.
    endPenalty();
    Scene::startLeaving();
}

void HiddenObjectScene::update(float dt)
{
    bool settled = true;
    for (const auto& object : m_objects) {
        object->update(dt);
        if (!object->isStateSwitchFinished()) settled = false;
    }
    if (m_taskBar) m_taskBar->update(dt);
    Scene::update(dt);
    updatePenalty();
    updateGlints();
    if (!settled) {
        m_settled = false;
    } else if (!m_settled) {
        saveToProfile();
        m_settled = true;
    }
}

// Host services

HiddenObject* HiddenObjectScene::getHiddenObject(const std::string& name)
{
    for (const auto& object : m_objects) {
        if (object->getName() == name) return object.get();
    }
    return nullptr;
}

KrResourceVault* HiddenObjectScene::getVault(const std::string& name)
{
    ResourceManager* resources = ResourceManager::getInstance();
    return resources ? resources->getVault(name) : nullptr;
}

AnimationManager* HiddenObjectScene::getAnimationManager()
{
    return game() ? game()->getAnimationManager() : nullptr;
}

KrImage* HiddenObjectScene::topImageAt(int x, int y)
{
    KrEngine* engine = game() ? game()->getEngine() : nullptr;
    if (!engine || !engine->Tree()) return nullptr;
    std::vector<KrImage*> results;
    int window = -1;
    engine->Tree()->HitTest(x, y, results, window);
    return results.empty() ? nullptr : results.front();
}

void HiddenObjectScene::playSound(HiddenObjectSound sound)
{
    SoundManager* sounds = game() ? game()->getSoundManager() : nullptr;
    SoundManager::Sound* which = nullptr;
    switch (sound) {
    case HiddenObjectSound::UseObject:
        which = m_useObjectSound;
        break;
    case HiddenObjectSound::GrabObject:
        which = m_grabObjectSound;
        break;
    case HiddenObjectSound::MouseEnter:
        which = m_mouseEnterSound;
        break;
    case HiddenObjectSound::ObjectConstructed:
        which = m_objectConstructedSound;
        break;
    }
    if (sounds && which) sounds->playSound(which);
}

void HiddenObjectScene::setCursor(KrImNode* node)
{
    selectCursor(node);
}

void HiddenObjectScene::selectCursor(KrImNode* node)
{
    if (!game()) return;
    game()->setCursor(node == game()->getDefaultCursor() ? nullptr : node, false);
}

void HiddenObjectScene::checkCurrentTask()
{
    // A switch has ended: the next update that finds every object idle
    // saves, even when no update saw the switch running.
    m_settled = false;
    if (m_taskBar) m_taskBar->checkCurrentTask();
}

void HiddenObjectScene::addToGlint(const std::string& group, HiddenObjectState* state)
{
    if (state) m_glints[group].states.push_back(state);
}

// Tooltips

void HiddenObjectScene::setTooltipText(const std::string& textId)
{
    m_professorTooltipText = textId;
    if (m_professorTooltip && TextManager::getInstance())
        m_professorTooltip->setTextAsIs(TextManager::getInstance()->getText(textId));
}

void HiddenObjectScene::showTooltip()
{
    if (!m_professorTooltip) return;
    m_professorTooltip->SetVisible(true, KR_ALL_WINDOWS);
    m_professorTooltip->SetTraceable(true, KR_ALL_WINDOWS);
}

void HiddenObjectScene::hideTooltip()
{
    if (!m_professorTooltip) return;
    m_professorTooltip->SetVisible(false, KR_ALL_WINDOWS);
    m_professorTooltip->SetTraceable(false, KR_ALL_WINDOWS);
}

bool HiddenObjectScene::isTooltipVisible() const
{
    return m_professorTooltip && m_professorTooltip->IsVisible(0);
}

void HiddenObjectScene::showObjectHint(const TooltipDescription* description,
                                       HiddenObjectState* state)
{
    if (!m_objectsHint || !description || !state) return;
    dropAnimation(m_objectsHint, m_hintAnimation);
    m_hintAnimation = new KrImNodeLinearAnimation(0.3f, 0, false);
    m_hintAnimation->setLaneAbsolute(KrImNodeLinearAnimation::ALPHA, 0.0f, 255.0f, false);
    m_objectsHint->SetAnimation(m_hintAnimation);
    m_hintAnimation->start(m_objectsHint);
    m_objectsHint->setText(description->textId);
    placeObjectHint(state->getSprite());
    m_objectsHint->SetVisible(true, KR_ALL_WINDOWS);
    m_hintOwner = state;
}

void HiddenObjectScene::placeObjectHint(KrSprite* sprite)
{
    KrImNode* parent = m_objectsHint->Parent();
    if (!sprite || !parent) return;
    const KrRect thing = drawnBounds(sprite);
    if (!thing.IsValid()) return;
    // The hint's extent is the same wherever it stands: it is measured at
    // its parent's origin, so that where the scene's file put it does not
    // enter.
    m_objectsHint->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    KrRect extent;
    if (!tooltipExtent(*m_objectsHint, extent)) return;
    const float width = static_cast<float>(extent.Width());
    const float height = static_cast<float>(extent.Height());
    // The sum of two edges is wide too.
    float left = (std::int64_t{thing.xmin} + thing.xmax + 1) * 0.5f - width * 0.5f;
    float top = thing.ymin - kObjectHintGap - height;
    if (top < 0.0f) top = static_cast<float>(std::int64_t{thing.ymax} + 1) + kObjectHintGap;
    if (game() && game()->screenWidth() > 0) {
        left = std::clamp(left, 0.0f, std::max(0.0f, game()->screenWidth() - width));
        top = std::clamp(top, 0.0f, std::max(0.0f, game()->screenHeight() - height));
    }
    parent->CalcTransformChain();
    const KrVector2 position = parent->ScreenToObject({left - extent.xmin, top - extent.ymin});
    m_objectsHint->SetPos(position.x, position.y, KR_ALL_WINDOWS);
}

void HiddenObjectScene::hideObjectHint()
{
    if (!m_objectsHint) return;
    dropAnimation(m_objectsHint, m_hintAnimation);
    if (!m_objectsHint->IsVisible(0)) return;
    m_hintOwner = nullptr;
    m_hintAnimation = new KrImNodeLinearAnimation(0.3f, 0, false);
    m_hintAnimation->setLaneRelative(KrImNodeLinearAnimation::ALPHA, 0.0f, false);
    m_objectsHint->SetAnimation(m_hintAnimation);
    m_hintAnimation->start(m_objectsHint);
}

// Magnifier

bool HiddenObjectScene::isLupaActive() const
{
    return m_magnifier && game() && game()->getCursor() == m_magnifier;
}

void HiddenObjectScene::putLupaAway()
{
    if (isLupaActive()) selectCursor(nullptr);
}

void HiddenObjectScene::activateLupa()
{
    if (isLupaActive()) {
        putLupaAway();
        return;
    }
    if (!m_magnifier) return;
    if (m_inventory) m_inventory->clearActiveItem(true);
    selectCursor(m_magnifier);
}

void HiddenObjectScene::freezeChildren(bool freeze)
{
    if (freeze) {
        endPenalty();
        putLupaAway();
        if (m_inventory) m_inventory->clearActiveItem(true);
    }
    Scene::freezeChildren(freeze);
}

bool HiddenObjectScene::startFlyOut(HiddenObject* object, AnimationEventListener* finalListener, float x,
                                    float y, void* userData)
{
    auto flight = std::make_unique<FlyOutAnimationHelper>(object, finalListener, x, y);
    flight->setUserData(userData);
    if (!flight->start()) return false;
    m_taskBarFlights.push_back(std::move(flight));
    return true;
}

void* HiddenObjectScene::endFlyOut(KrImNode* flySprite)
{
    const FlyOutAnimationHelper* helper = FlyOutAnimationHelper::findByNode(flySprite);
    const auto flight = std::find_if(m_taskBarFlights.begin(), m_taskBarFlights.end(),
                                     [&](const auto& each) { return helper && each.get() == helper; });
    if (flight == m_taskBarFlights.end()) return nullptr;
    void* userData = (*flight)->getUserData();
    m_taskBarFlights.erase(flight);
    return userData;
}

void HiddenObjectScene::finishScene()
{
    if (!m_tooltipOnFinish.empty()) {
        setTooltipText(m_tooltipOnFinish);
        showTooltip();
        m_finishPending = true;
        return;
    }
    onActionCompleted();
    onSceneCompleted();
}

// Mouse

HiddenObject* HiddenObjectScene::findObjectAt(
    const std::vector<std::unique_ptr<HiddenObject>>& objects, float x, float y)
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->hitTest(x, y)) return it->get();
    }
    return nullptr;
}

void HiddenObjectScene::moveMouseOver(const std::vector<std::unique_ptr<HiddenObject>>& objects,
                                      float x, float y, const Uint8* keys)
{
    HiddenObject* under = findObjectAt(objects, x, y);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->onMouseMove(x, y, keys, under)) break;
    }
}

HiddenObject* HiddenObjectScene::getObjectUnderMouse(float x, float y) const
{
    return findObjectAt(m_objects, x, y);
}

bool HiddenObjectScene::onMouseDown(Uint8 button, float x, float y, const Uint8* keys)
{
    if (m_frozen) return false;
    if (m_finishPending) {
        m_finishPending = false;
        onActionCompleted();
        onSceneCompleted();
        return false;
    }
    if (updatePenalty()) return false;
    if (button == kRightButton) {
        if (m_inventory && m_inventory->getActiveItem()) {
            m_inventory->clearActiveItem(true);
            return false;
        }
        if (isLupaActive()) {
            putLupaAway();
            return false;
        }
    }
    hideTooltip();

    bool taken = false;
    for (auto it = m_objects.rbegin(); it != m_objects.rend() && !taken; ++it) {
        int code = 0;
        taken = (*it)->onMousePress(x, y, keys, code);
        if (taken && code == 2) m_falseClicks.clear();
    }
    if (!taken) {
        if (m_inventory && m_inventory->getActiveItem()) {
            m_inventory->clearActiveItem(true);
        } else if (m_background && game() && game()->getEngine()) {
            const int px = static_cast<int>(x);
            const int py = static_cast<int>(y);
            game()->getEngine()->GetWindowFromPoint(px, py);
            if (topImageAt(px, py) == m_background) m_falseClicks.insert(m_falseClicks.begin(), getSceneTime());
        }
    }
    if (m_rapidClicking) checkRapidClicks(x, y);
    return false;
}

bool HiddenObjectScene::onMouseMove(float x, float y, const Uint8* keys)
{
    if (m_frozen || updatePenalty()) return false;
    moveMouseOver(m_objects, x, y, keys);
    return false;
}

// Events

bool HiddenObjectScene::isPenaltyBlocked(const std::string& event) const
{
    for (const char* prefix : {"press_", "mouse_in_", "mouse_out_"}) {
        if (event.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    }
    return false;
}

void HiddenObjectScene::sendEvent(const std::string& event)
{
    // A penalty holds back what the player does, not what the scene's clock
    // or its widgets send.
    if (isPenaltyBlocked(event) && updatePenalty()) return;
    if (event == "press_hint") showHint();
    Scene::sendEvent(event);
}

void HiddenObjectScene::setContentVisible(bool visible)
{
    Scene::setContentVisible(visible);
    if (!m_professorTooltipRoot) return;
    m_professorTooltipRoot->SetVisible(visible, KR_ALL_WINDOWS);
    m_professorTooltipRoot->SetTraceable(visible, KR_ALL_WINDOWS);
}

void HiddenObjectScene::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED) return;
    KrImNode* node = event.getNode();
    if (node && (node == m_rapidClickTooltip || node == m_objectsHint))
        node->SetVisible(false, KR_ALL_WINDOWS);
}

// Rapid-click protection

void HiddenObjectScene::checkRapidClicks(float x, float y)
{
    const std::size_t n = static_cast<std::size_t>(m_falseClicksAmountLimit);
    if (m_falseClicks.size() < n) return;
    const float diff = m_falseClicks.front() - m_falseClicks[n - 1];
    log_line(DEBUG()) << "False clicks time diff = " << diff;
    if (diff < m_falseClickTimeLimit) {
        putLupaAway();
        m_falseClicks.clear();
        addTime(m_falseClickTimePenalty);
        if (m_rapidClickTooltip) {
            dropAnimation(m_rapidClickTooltip, m_rapidClickAnimation);
            m_rapidClickTooltip->SetPos(x, y, KR_ALL_WINDOWS);
            m_rapidClickTooltip->SetVisible(true, KR_ALL_WINDOWS);
            m_rapidClickTooltip->SetAnimation(m_rapidClickAnimation);
            m_rapidClickAnimation->start(m_rapidClickTooltip);
        }
        ProfileManager* profiles = ProfileManager::getInstance();
        TiXmlElement* profile = profiles->findProfileElement(profiles->getActiveProfile());
        int shown = 0;
        if (profile) profile->QueryIntAttribute(kRapidClickFlag, &shown);
        if (shown == 0) {
            setTooltipText(kRapidClickMessage);
            showTooltip();
            if (profile) {
                profile->SetAttribute(kRapidClickFlag, 1);
                profiles->save();
            }
        }
        if (game()) {
            m_cursorBeforePenalty = game()->getCursor();
            if (m_rapidClickEffect) selectCursor(m_rapidClickEffect);
        }
        m_penaltyStart = getSceneTime();
        m_penaltyRunning = true;
    }
    if (m_falseClicks.size() > n) m_falseClicks.resize(n);
}

bool HiddenObjectScene::updatePenalty()
{
    if (!m_penaltyRunning) return false;
    if (getSceneTime() <= m_penaltyStart + kPenaltySeconds) return true;
    endPenalty();
    return true;
}

void HiddenObjectScene::endPenalty()
{
    if (!m_penaltyRunning) return;
    m_penaltyRunning = false;
    if (m_rapidClickTooltip) {
        dropAnimation(m_rapidClickTooltip, m_rapidClickAnimation);
        m_rapidClickTooltip->SetVisible(false, KR_ALL_WINDOWS);
    }
    if (m_rapidClickEffect) selectCursor(m_cursorBeforePenalty);
    m_cursorBeforePenalty = nullptr;
    if (showsPenaltyMessage()) hideTooltip();
}

bool HiddenObjectScene::showsPenaltyMessage() const
{
    return isTooltipVisible() && m_professorTooltipText == kRapidClickMessage;
}

// Hints and glints

bool HiddenObjectScene::getSpriteCentre(KrSprite* sprite, float& x, float& y)
{
    if (!sprite) return false;
    sprite->CalcTransformChain();
    KrRect bounds;
    sprite->QueryBoundingBox(bounds, 0);
    if (!bounds.IsValid()) return false;
    const float halfWidth = static_cast<float>(bounds.Width()) * 0.5f;
    const float halfHeight = static_cast<float>(bounds.Height()) * 0.5f;
    KrRle* frame = sprite->GetAction() ? sprite->GetAction()->GetFrame(0) : nullptr;
    if (KrTex* tex = frame ? frame->ToTex() : nullptr) {
        const KrTex::Point corner = tex->CornerPoint(0);
        x = sprite->X(0) + tex->XOffset() + corner.x + halfWidth;
        y = sprite->Y(0) + tex->YOffset() + corner.y + halfHeight;
        return true;
    }
    // Run-length frames have no corners: their bounds are where they show.
    x = bounds.xmin + halfWidth;
    y = bounds.ymin + halfHeight;
    return true;
}

void HiddenObjectScene::showHint()
{
    std::map<int, std::vector<HiddenObject*>> groups;
    for (const auto& object : m_objects) {
        const HiddenObjectState* state = object->getCurrentState();
        if (!state || !state->isHintable() || !state->getSprite()) continue;
        const int key = state->getPassive() + (object->isClickable() ? 0 : kNotClickableKey);
        groups[key].push_back(object.get());
    }
    if (groups.empty()) return;
    const std::vector<HiddenObject*>& group = groups.begin()->second;
    const int m = static_cast<int>(group.size());
    const int r = tarnsel::nextRandom15();
    const int index = std::min(m - 1, r * m / 32767);
    HiddenObject* chosen = group[static_cast<std::size_t>(index)];
    const HiddenObjectState* state = chosen->getCurrentState();
    float x = 0.0f, y = 0.0f;
    if (!getSpriteCentre(state->getSprite(), x, y)) return;
    log_line(DEBUG()) << "Object to Hint: name = <" << chosen->getName() << ">";
    KrImNode* effect = state->getPassive() != 0 ? m_passiveHintEffect : m_hintEffect;
    if (!effect) return;
    effect->SetPosFromVector(x, y);
    effect->BroadcastCommand("start");
}

void HiddenObjectScene::loadGlints(const TiXmlElement& root)
{
    for (const TiXmlElement* element = root.FirstChildElement("Glint"); element;
         element = element->NextSiblingElement("Glint")) {
        const std::string name = text(element, "name");
        if (name.empty()) {
            log_line(ERROR()) << "No name for Glint given";
            continue;
        }
        Glint& glint = m_glints[name];
        readFloat(element, "periodMin", glint.periodMin);
        float periodMax = glint.periodMin + glint.periodRange;
        if (readFloat(element, "periodMax", periodMax)) glint.periodRange = periodMax - glint.periodMin;
        if (!has(element, "effectNode")) {
            log_line(ERROR()) << "No effectNode for Glint " << name << " given";
            continue;
        }
        glint.effectNode = getNodeByName(text(element, "effectNode"));
        if (!glint.effectNode) log_line(ERROR()) << "Not found Glint " << name << " effectNode";
    }
}

void HiddenObjectScene::scheduleGlint(Glint& glint)
{
    glint.nextTime =
        glint.periodMin + getSceneTime() + glint.periodRange * tarnsel::nextRandom() / 65535.0f;
}

void HiddenObjectScene::scheduleGlints()
{
    for (auto& [name, glint] : m_glints) scheduleGlint(glint);
}

void HiddenObjectScene::updateGlints()
{
    const float now = getSceneTime();
    for (auto& [name, glint] : m_glints) {
        if (!(now > glint.nextTime)) continue;
        const auto isCurrent = [](const HiddenObjectState* state) {
            return state->getObject() && state->getObject()->getCurrentState() == state &&
                   state->getSprite();
        };
        std::vector<HiddenObjectState*> candidates;
        for (HiddenObjectState* state : glint.states) {
            if (state != glint.last && isCurrent(state)) candidates.push_back(state);
        }
        HiddenObjectState* choice = nullptr;
        if (!candidates.empty()) {
            choice = candidates[tarnsel::nextRandom() % candidates.size()];
        } else if (glint.last && isCurrent(glint.last)) {
            choice = glint.last;
        }
        glint.last = choice;
        float x = 0.0f, y = 0.0f;
        if (!choice || !glint.effectNode || !getSpriteCentre(choice->getSprite(), x, y)) continue;
        glint.effectNode->SetPosFromVector(x, y);
        glint.effectNode->BroadcastCommand("start");
        scheduleGlint(glint);
    }
}

// Saved state

void HiddenObjectScene::saveState(TiXmlNode* state)
{
    Scene::saveState(state);
    TiXmlElement element("HiddenObjectScene");
    // A penalty ends with the game, and its warning with it.
    const bool keptMessage = isTooltipVisible() && !showsPenaltyMessage();
    element.SetAttribute("professorTooltip", keptMessage ? m_professorTooltipText : std::string());
    // The task bar keeps that its last task is done and checks no more: the
    // finishing click that is still to come is the scene's to keep.
    element.SetAttribute("finishPending", m_finishPending ? 1 : 0);
    for (int round = 0;; ++round) {
        bool switching = false;
        for (const auto& object : m_objects) {
            if (object->forceFinishStateSwitch()) switching = true;
        }
        if (!switching) break;
        if (round + 1 >= kMaxSaveRounds) {
            log_line(ERROR()) << "HiddenObjectScene::saveState() "
                              << "dead loop detected";
            break;
        }
    }
    m_savedObjects.save(m_objects, element);
    if (m_inventory) m_inventory->saveState(element);
    if (m_taskBar) m_taskBar->saveState(element);
    state->InsertEndChild(element);
}

void HiddenObjectScene::loadState(TiXmlNode* state)
{
    Scene::loadState(state);
    const TiXmlElement* element = state->FirstChildElement("HiddenObjectScene");
    if (!element) return;
    hideTooltip();
    const std::string professorTooltip = text(element, "professorTooltip");
    // Saved by earlier games: the penalty it warned of ended with them.
    if (!professorTooltip.empty() && professorTooltip != kRapidClickMessage) {
        showTooltip();
        setTooltipText(professorTooltip);
    }
    if (m_taskBar) m_taskBar->loadState(*element);
    m_restoredFinished = m_taskBar && m_taskBar->isFinished();
    loadFinishPending(*element, professorTooltip);
    m_savedObjects.load(m_objects, *element);
    if (m_inventory) m_inventory->loadState(*element);
}

void HiddenObjectScene::loadFinishPending(const TiXmlElement& element,
                                          const std::string& professorTooltip)
{
    const bool finished = m_taskBar && m_taskBar->isFinished();
    int pending = 0;
    if (readInt(&element, "finishPending", pending)) {
        m_finishPending = pending == 1 && finished;
        return;
    }
    // Profiles saved before the wait was kept: a finished task bar with the
    // closing message on screen is that wait, else no click could ever
    // complete the scene.
    m_finishPending =
        finished && !m_tooltipOnFinish.empty() && professorTooltip == m_tooltipOnFinish;
}
