#pragma once

#include "scenes/Scene.h"

// A plain game scene: its "menu" button returns to the start menu, and once
// it is solved it completes after the configured timeout.
class GameScene : public Scene {
public:
    // The longest wait, in seconds, between solving and completing: the
    // story goes on only then.
    static constexpr float MAX_SOLVED_TIMEOUT = 60.0f;

    explicit GameScene(const std::string& name) : Scene(name) {}

    void init() override;
    // Frees the vaults no created scene needs any more.
    void startComing() override;
    void update(float dt) override;
    void sendEvent(const std::string& event) override;

    bool isSolved() const { return m_solved; }

private:
    bool m_solved = false;
    // Game time at which the scene was solved, and the configured wait
    // from then on.
    float m_solvedTime = 0.0f;
    float m_solvedTimeout = 0.0f;
};
