#pragma once

#include "app/FrameClock.h"

#include <cstdint>

// Paces the game to a fixed update rate. Time accumulates between ticks;
// once a whole frame period has passed the game updates with a step of one
// period, so a late frame slows the game down instead of skipping time.
// Before that the tick waits out the rest of the period. An update takes
// its step off the accumulator and the rest carries over: the time spent
// drawing counts towards the next update, so game time tracks real time
// while frames are on time.
class FrameTicker {
public:
    explicit FrameTicker(FrameClock& clock) : m_clock(&clock) {}

    // Takes its time from clock from now on; before start.
    void setClock(FrameClock& clock) { m_clock = &clock; }

    // Starts counting from now with the given seconds per update.
    void start(float framePeriod);
    // Adds the time since the last tick. Returns the step to update the
    // game with, or 0 when the period is not over yet, after waiting out
    // its rest.
    float tick();
    // The game has updated with the step tick returned: takes it off the
    // accumulator. When a whole period or more is still left the frame was
    // late; that backlog is dropped, not caught up.
    void consume();
    // The window is inactive: sleep a little; the time spent does not count.
    void idle();

    // Seconds accumulated towards the next update.
    float accumulated() const { return static_cast<float>(m_accumulatedUs) / 1.0e6f; }
    Uint32 lastTick() const { return m_lastTick; }
    float framePeriod() const { return m_framePeriod; }

private:
    FrameClock* m_clock;
    Uint32 m_lastTick = 0;
    // Kept in whole microseconds: clock readings add up exactly, and a
    // carried remainder compares with the period without rounding drift.
    std::uint64_t m_accumulatedUs = 0;
    float m_framePeriod = 1.0f / 25.0f;
    std::uint64_t m_periodUs = 40000;
};
