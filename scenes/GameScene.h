#pragma once

#include "scenes/Scene.h"

// A plain game scene: its "menu" button returns to the start menu, and once
// it is solved it completes after the configured timeout.
class GameScene : public Scene {
public:
    explicit GameScene(const std::string& name) : Scene(name) {}

    void init() override;
    // Frees the vaults no created scene needs any more.
    void startComing() override;
    void update(float dt) override;
    void sendEvent(const std::string& event) override;

    bool isSolved() const { return m_solved; }

private:
    bool m_solved = false;
    // Game time at which the scene was solved.
    float m_solvedTime = 0.0f;
};
