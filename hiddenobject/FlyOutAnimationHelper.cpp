#include "hiddenobject/FlyOutAnimationHelper.h"

#include "app/Game.h"
#include "app/log/Log.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNodeLinearAnimation.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"
#include "scenes/NodeTreeFunctions.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

constexpr int kFlyDepth = 10000;
// Screen size when no game runs (tests of the helper alone).
constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 600;

std::map<const KrImNode*, FlyOutAnimationHelper*>& landingHelpers()
{
    static std::map<const KrImNode*, FlyOutAnimationHelper*> helpers;
    return helpers;
}

// The sprite's bounds as they are now, without waiting for the next walk.
KrRect currentBounds(KrSprite* sprite)
{
    sprite->CalcTransformChain();
    KrRect bounds;
    sprite->QueryBoundingBox(bounds, 0);
    return bounds;
}

std::int64_t width(const KrRect& r) { return r.IsValid() ? r.Width() : 0; }
std::int64_t height(const KrRect& r) { return r.IsValid() ? r.Height() : 0; }

}  // namespace

FlyOutAnimationHelper::FlyOutAnimationHelper(HiddenObject* object,
                                             AnimationEventListener* finalListener, float targetX,
                                             float targetY)
    : m_object(object), m_targetX(targetX), m_targetY(targetY), m_finalListener(finalListener)
{
}

FlyOutAnimationHelper::~FlyOutAnimationHelper()
{
    dropAnimation();
    auto& helpers = landingHelpers();
    for (auto it = helpers.begin(); it != helpers.end();) {
        it = it->second == this ? helpers.erase(it) : std::next(it);
    }
}

FlyOutAnimationHelper* FlyOutAnimationHelper::findByNode(const KrImNode* node)
{
    const auto& helpers = landingHelpers();
    const auto found = helpers.find(node);
    return found == helpers.end() ? nullptr : found->second;
}

bool FlyOutAnimationHelper::start()
{
    m_phase = 0;
    return runPhase();
}

void FlyOutAnimationHelper::onAnimationEvent(AnimationEvent event)
{
    if (event.getName() != AnimationEvent::ANIMATION_FINISHED) return;
    ++m_phase;
    runPhase();
}

void FlyOutAnimationHelper::dropAnimation()
{
    if (!m_animation) return;
    if (m_flySprite && m_flySprite->GetAnimation() == m_animation) m_flySprite->SetAnimation(nullptr);
    delete m_animation;
    m_animation = nullptr;
}

void FlyOutAnimationHelper::play(KrImNodeLinearAnimation* animation,
                                 AnimationEventListener* listener)
{
    m_animation = animation;
    animation->setListener(listener);
    m_flySprite->SetAnimation(animation);
    animation->start(m_flySprite);
}

bool FlyOutAnimationHelper::runPhase()
{
    dropAnimation();
    switch (m_phase) {
    case 0:
        return startFlight();
    case 1: {
        auto* rest = new KrImNodeLinearAnimation(0.3f, 0, false);
        rest->setLaneAbsolute(KrImNodeLinearAnimation::SCALE_X, 1.0f, 1.0f, false);
        play(rest, this);
        return true;
    }
    case 2: {
        auto* land = new KrImNodeLinearAnimation(0.4f, 0, false);
        land->setLaneRelative(KrImNodeLinearAnimation::SCALE_X, 0.15f, false);
        land->setLaneRelative(KrImNodeLinearAnimation::SCALE_Y, 0.15f, false);
        land->setLaneRelative(KrImNodeLinearAnimation::POS_X, m_targetX, false);
        land->setLaneRelative(KrImNodeLinearAnimation::POS_Y, m_targetY, false);
        land->setLaneRelative(KrImNodeLinearAnimation::ALPHA, 0.0f, false);
        landingHelpers()[m_flySprite] = this;
        play(land, m_finalListener);
        return true;
    }
    default:
        log_line(WARNING()) << "Unknown FlyOutAnimation phase";
        return false;
    }
}

bool FlyOutAnimationHelper::startFlight()
{
    HiddenObjectHost* scene = m_object ? m_object->getScene() : nullptr;
    const HiddenObjectState* left =
        m_object ? m_object->getStateByIndex(m_object->getPrevStateIndex()) : nullptr;
    KrSprite* source = left ? left->getSprite() : nullptr;
    KrImNode* parent = scene ? scene->getHiddenObjectsNode() : nullptr;
    if (!source || !parent) return false;

    KrResourceVault* vault = scene->getVault(scene->getVaultId());
    const std::string prefix = "FlyOut_" + m_object->getName();
    KrSpriteResource* resource =
        vault ? vault->GetSpriteResource(prefix + "_" + m_object->getCurrentStateName()) : nullptr;
    if (!resource && vault) resource = vault->GetSpriteResource(prefix);
    if (!resource) {
        log_line(WARNING()) << "Can't find SpriteResource for HiddenObject FlyOut, object name = <"
                            << m_object->getName() << ">";
        resource = source->GetSpriteResource();
    }
    if (!resource) return false;

    auto* animation = new KrImNodeLinearAnimation(0.2f, 0, false);
    m_flySprite = new KrSprite(resource);
    m_flySprite->SetNodeName(prefix);
    m_flySprite->SetZDepth(kFlyDepth);
    m_flySprite->SetVisible(false, KR_ALL_WINDOWS);
    m_flySprite->SetPos(source->X(0), source->Y(0), KR_ALL_WINDOWS);
    addNode(m_flySprite, parent);

    const KrRect sourceBounds = currentBounds(source);
    KrRect flyBounds = currentBounds(m_flySprite);
    if (width(flyBounds) > 0 && height(flyBounds) > 0 && width(sourceBounds) > 0 &&
        height(sourceBounds) > 0) {
        const float rx = static_cast<float>(width(sourceBounds)) / width(flyBounds);
        const float ry = static_cast<float>(height(sourceBounds)) / height(flyBounds);
        if (rx < 1.0f || ry < 1.0f) {
            const float m = std::min(rx, ry);
            m_flySprite->SetScale(m, m, KR_ALL_WINDOWS);
            animation->setLaneRelative(KrImNodeLinearAnimation::SCALE_X, 1.0f, false);
            animation->setLaneRelative(KrImNodeLinearAnimation::SCALE_Y, 1.0f, false);
            flyBounds = currentBounds(m_flySprite);
        }
    }
    m_flySprite->SetVisible(true, KR_ALL_WINDOWS);
    source->SetVisible(false, KR_ALL_WINDOWS);

    const Game* game = Game::getInstance();
    const int screenWidth = game && game->screenWidth() > 0 ? game->screenWidth() : kDefaultScreenWidth;
    const int screenHeight =
        game && game->screenHeight() > 0 ? game->screenHeight() : kDefaultScreenHeight;
    animation->setLaneRelative(KrImNodeLinearAnimation::POS_X,
                               (screenWidth - width(flyBounds)) * 0.5f, false);
    animation->setLaneRelative(KrImNodeLinearAnimation::POS_Y,
                               (screenHeight - height(flyBounds)) * 0.5f, false);
    play(animation, this);
    m_flySprite->SetTraceable(false, KR_ALL_WINDOWS);
    return true;
}
