#pragma once

#include "puzzles/DragWidget.h"

#include <string>
#include <vector>

// A detector: once clicked it follows the mouse, tells through its handler
// how near it is to the nearest of its target nodes (variable 1, proximity;
// variable 0, a phase that runs faster when near), and locks onto a target
// it has rested on for lockPeriod seconds: the scene then gets
// "locator_lock" and the locator glides back home within half a second.
class DragWidgetLocator : public DragWidget {
public:
    // The longest rest that lockPeriod may ask for, in seconds: the puzzle
    // goes on only once the locator locks.
    static constexpr float MAX_LOCK_PERIOD = 10.0f;

    DragWidgetLocator();

    std::string GetTypeName() override { return "DragWidgetLocator"; }
    // Only the common node attributes, the Target elements and the radii.
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    void ResolveLinks(KrImNode* root) override;
    void UpdateAnimation(float dt) override;
    bool MouseClick(int held, int button, float x, float y, KrImNode* hit) override;
    void MouseMove(int, float, float, KrImNode*) override {}

    // (maxR - distance) / (maxR - minR): above 1 within minR. maxR must
    // exceed minR.
    static float proximityAt(float distance, float minR, float maxR);

    bool isFollowing() const { return m_following; }
    const std::vector<KrImNode*>& targets() const { return m_targets; }
    KrImNode* lockTarget() const { return m_lockTarget; }
    float proximity() const { return m_proximity; }
    float frequency() const { return m_frequency; }
    float phase() const { return m_phase; }

private:
    // The target nearest to the locator's screen position and its squared
    // distance; null without a target that has bounds.
    KrImNode* nearestTarget(float& squaredDistance);
    void follow(float dt);
    void glideHome(float dt);

    std::vector<std::string> m_targetNames;
    std::vector<KrImNode*> m_targets;
    bool m_following = false;
    float m_phase = 0.0f;
    float m_frequency = 0.0f;
    // Seconds the current lock target has been held.
    float m_lockHeld = 0.0f;
    float m_returnTimer = 0.0f;
    KrImNode* m_lockTarget = nullptr;
    float m_proximity = 0.0f;
    KrTransform m_start;
    float m_minR = 0.0f;
    float m_maxR = 1.0f;
    float m_minF = 1.0f;
    float m_maxF = 1.0f;
    float m_lockPeriod = 1.0f;
};
