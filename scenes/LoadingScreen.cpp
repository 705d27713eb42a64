#include "scenes/LoadingScreen.h"

#include "app/ResourceManager.h"
#include "app/log/Log.h"
#include "engine/nodes/KrImNode.h"
#include "scenes/ExpressionNode.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The share of the remaining distance the shown bar covers each frame.
constexpr float kApproach = 0.1f;
// The loader's wait for a full bar at the end of a load, in steps of
// kWaitStepMs towards a target a little above full so the smoothed value
// reaches it: it gives up once this many steps in a row saw no frame move
// the bar. Frames come as fast as the machine draws them, so a slow one only
// makes the wait longer; a main thread that draws nothing costs about a
// second.
constexpr int kMaxWaitSteps = 1001;
constexpr Uint32 kWaitStepMs = 1;
constexpr float kOverFull = 1.01f;

}  // namespace

LoadingScreen::LoadingScreen(const std::string& name) : Scene(name)
{
    // Made once at start-up and shown for every load; its description may
    // say so too.
    setPersistent(true);
}

LoadingScreen::~LoadingScreen()
{
    ResourceManager::getInstance()->clearProgressHandler(this);
}

void LoadingScreen::setTarget(float value)
{
    m_target.store(value, kRelaxed);
    if (value == 0.0f) m_shown.store(0.0f, kRelaxed);
}

void LoadingScreen::init()
{
    Scene::init();
    KrImNode* node = getNodeByName("progressBar");
    m_progressBar = node ? node->ToExpressionNode() : nullptr;
    if (!m_progressBar)
        log_line(ERROR()) << "LoadingScreen::init - can't find <progressBar> Sprite!";
    setTarget(0.0f);
}

void LoadingScreen::onActiveChanged(bool active)
{
    Scene::onActiveChanged(active);
    setTarget(0.0f);
    m_onScreen.store(active, kRelaxed);
}

void LoadingScreen::startComing()
{
    Scene::startComing();
    ResourceManager* resources = ResourceManager::getInstance();
    std::vector<int> sizes;
    for (const std::string& name : resources->getQueue()) {
        // A vault can hold at most INT_MAX bytes; the loader refuses larger
        // ones, which then report nothing.
        sizes.push_back(
            static_cast<int>(std::min<std::int64_t>(resources->getVaultSize(name), INT_MAX)));
    }
    expectVaults(sizes);
    log_line(DEBUG()) << "LoadingScreen::startComing - GrandTotalSize = "
                      << m_grandTotal.load(kRelaxed);
    resources->setProgressHandler(this);
    resources->startLoading();
}

void LoadingScreen::expectVaults(const std::vector<int>& sizes)
{
    m_vaultIndex.store(0, kRelaxed);
    m_loaded.store(0, kRelaxed);
    m_vaultSizes = sizes;
    std::int64_t total = 0;
    for (int size : sizes) total += std::max(size, 0);
    m_grandTotal.store(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)), kRelaxed);
}

void LoadingScreen::startLeaving()
{
    ResourceManager::getInstance()->setProgressHandler(this);
    Scene::startLeaving();
}

void LoadingScreen::update(float dt)
{
    Scene::update(dt);
    float shown = m_shown.load(kRelaxed);
    shown += (m_target.load(kRelaxed) - shown) * kApproach;
    m_shown.store(shown, kRelaxed);
    if (m_progressBar) m_progressBar->SetVar(0, shown);
}

void LoadingScreen::BeginFile(int size)
{
    const int index = m_vaultIndex.load(kRelaxed);
    if (index >= 0 && static_cast<std::size_t>(index) < m_vaultSizes.size()) {
        // The known sizes are in the total from the start; an unknown one
        // adds the size the loader found, wherever it stands in the queue.
        if (m_vaultSizes[static_cast<std::size_t>(index)] == 0) {
            const std::int64_t total =
                std::int64_t(m_grandTotal.load(kRelaxed)) + std::max(size, 0);
            m_grandTotal.store(static_cast<int>(std::min<std::int64_t>(total, INT_MAX)), kRelaxed);
        }
    } else {
        log_line(WARNING()) << "Incorrent LoadingScreen usage";
        m_grandTotal.store(0, kRelaxed);
    }
    m_vaultIndex.store(index + 1, kRelaxed);
}

void LoadingScreen::AddProgress(int bytes)
{
    const int loaded = m_loaded.load(kRelaxed) + bytes;
    m_loaded.store(loaded, kRelaxed);
    const int total = m_grandTotal.load(kRelaxed);
    setTarget(total == 0 ? 1.0f
                         : std::min(1.0f, static_cast<float>(loaded) / static_cast<float>(total)));
}

void LoadingScreen::Finished()
{
    float shown = m_shown.load(kRelaxed);
    int still = 0;
    while (m_onScreen.load(kRelaxed) && shown < 1.0f && still < kMaxWaitSteps) {
        setTarget(kOverFull);
        SDL_Delay(kWaitStepMs);
        const float moved = m_shown.load(kRelaxed);
        still = moved == shown ? still + 1 : 0;
        shown = moved;
    }
}
