#pragma once

#include "engine/resources/ProgressHandler.h"
#include "scenes/Scene.h"

#include <atomic>
#include <string>
#include <vector>

class ExpressionNode;

// The scene shown while the resource manager's loader thread loads the
// vaults the next scene needs. It is the loader's progress handler: the
// loader thread reports each vault's start, the bytes read and the end of
// the load, which become a target fraction; every frame the main thread
// moves the shown fraction a tenth of the way towards it and hands it to
// the scene's "progressBar" expression node (variable 0), whose links draw
// the bar. At the end of a load the loader waits until the bar on screen is
// full, for as long as frames keep moving it.
//
// Threads: BeginFile, AddProgress and Finished run on the loader thread,
// everything else on the main thread. No lock is taken: the counters and
// fractions are atomics read and written whole (relaxed; a stale value only
// delays the bar by a frame), and the expected sizes are set up before the
// load starts.
class LoadingScreen : public Scene, public ProgressHandler {
public:
    explicit LoadingScreen(const std::string& name);
    // No longer the loader's progress handler.
    ~LoadingScreen() override;

    void init() override;
    void onActiveChanged(bool active) override;
    // Takes the expected sizes of the queued vaults and starts the
    // background load.
    void startComing() override;
    void startLeaving() override;
    void update(float dt) override;

    // The sizes of the vaults a load will bring, in queue order (0 when
    // unknown): the counters start again and the expected total is their
    // sum. Before the load starts.
    void expectVaults(const std::vector<int>& sizes);

    void Finished() override;
    void AddProgress(int bytes) override;
    void BeginFile(int size) override;

    // For tests: the fractions and the expected total.
    float target() const { return m_target.load(std::memory_order_relaxed); }
    float shown() const { return m_shown.load(std::memory_order_relaxed); }
    int grandTotal() const { return m_grandTotal.load(std::memory_order_relaxed); }
    ExpressionNode* progressBar() const { return m_progressBar; }

private:
    // The fraction the bar moves towards; 0 also empties the bar at once.
    void setTarget(float value);

    ExpressionNode* m_progressBar = nullptr;
    std::atomic<int> m_grandTotal{0};
    std::atomic<int> m_loaded{0};
    // The size of each queued vault in queue order, 0 when unknown. Written
    // on the main thread before the load starts, read by the loader.
    std::vector<int> m_vaultSizes;
    std::atomic<int> m_vaultIndex{0};
    std::atomic<float> m_target{0.0f};
    std::atomic<float> m_shown{0.0f};
    // Only a bar on screen fills up: the loader does not wait for it
    // otherwise.
    std::atomic<bool> m_onScreen{false};
};
