#pragma once

#include "engine/animation/FinalizedAnimation.h"

// The timing every node animation shares: a clock that runs from 0 to the
// duration, wraps when cycled, and runs the finalizer when a one-shot play
// reaches its end. Subclasses supply apply and clone.
class DefaultFinalizedAnimation : public FinalizedAnimation {
public:
    explicit DefaultFinalizedAnimation(float duration);
    ~DefaultFinalizedAnimation() override;

    DefaultFinalizedAnimation(const DefaultFinalizedAnimation&) = delete;
    DefaultFinalizedAnimation& operator=(const DefaultFinalizedAnimation&) = delete;

    void start(KrImNode* node) override;
    void stop() override;
    bool isFinished() override;
    void update(KrImNode* node, float dt) override;
    float getTime() override { return m_time; }
    void setTime(float time) override { m_time = time; }
    void setDuration(float duration) override { m_duration = duration; }
    float getDuration() override { return m_duration; }
    bool isRunning() override { return m_running; }

    void setFinalizer(Runnable* finalizer, bool owned) override;
    void dropFinalizer(bool run) override;

protected:
    // Gives a clone this animation's duration, time and looping flag; listener,
    // finalizer and running state stay with the original.
    void copyTimingTo(DefaultFinalizedAnimation& copy);

private:
    Runnable* m_finalizer = nullptr;
    bool m_owned = false;
    float m_time = 0.0f;
    float m_duration;
    bool m_running = false;
};
