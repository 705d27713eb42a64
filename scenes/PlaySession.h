#pragma once

// The player's play time in one scene. Times are game times in seconds;
// the game's clock starts at 0, so 0 is a valid start or stop time and
// only the negative sentinel means "not running" / "not stopped".
class PlaySession {
public:
    bool isStarted() const { return m_start >= 0.0f; }
    bool isStopped() const { return m_stop >= 0.0f; }

    // A second start while running only warns.
    void start(float now);
    // Adds the running stretch to the total; warns when stopped already or
    // never started.
    void stop(float now);
    float playTime(float now) const;
    // Penalties and bonuses.
    void addTime(float seconds) { m_total += seconds; }

private:
    float m_start = -1.0f;
    float m_stop = -1.0f;
    float m_total = 0.0f;
};
