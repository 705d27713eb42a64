#pragma once

#include "app/FrameClock.h"

// Paces the game to a fixed update rate. Time accumulates between ticks;
// once a whole frame period has passed the game updates with a step of one
// period, so a late frame slows the game down instead of skipping time.
// Before that the tick waits out the rest of the period.
class FrameTicker {
public:
    explicit FrameTicker(FrameClock& clock) : m_clock(clock) {}

    // Starts counting from now with the given seconds per update.
    void start(float framePeriod);
    // Adds the time since the last tick. Returns the step to update the
    // game with, or 0 when the period is not over yet, after waiting out
    // its rest.
    float tick();
    // The game has updated: counting towards the next update starts over.
    void consume() { m_accumulator = 0.0f; }
    // The window is inactive: sleep a little; the time spent does not count.
    void idle();

    // Seconds accumulated towards the next update.
    float accumulated() const { return m_accumulator; }
    Uint32 lastTick() const { return m_lastTick; }
    float framePeriod() const { return m_framePeriod; }

private:
    FrameClock& m_clock;
    Uint32 m_lastTick = 0;
    float m_accumulator = 0.0f;
    float m_framePeriod = 1.0f / 25.0f;
};
