#include "engine/animation/DefaultFinalizedAnimation.h"

#include "engine/Runnable.h"

DefaultFinalizedAnimation::DefaultFinalizedAnimation(float duration)
    : m_duration(duration)
{
}

DefaultFinalizedAnimation::~DefaultFinalizedAnimation()
{
    dropFinalizer(false);
}

void DefaultFinalizedAnimation::start(KrImNode*)
{
    m_time = 0.0f;
    m_running = true;
}

void DefaultFinalizedAnimation::stop()
{
    m_time = m_duration;
    m_running = false;
    dropFinalizer(false);
}

bool DefaultFinalizedAnimation::isFinished()
{
    if (isCycled())
        return !m_running;
    return m_time >= m_duration;
}

void DefaultFinalizedAnimation::update(KrImNode* node, float dt)
{
    m_time += dt;
    if (isCycled()) {
        if (m_time > m_duration) {
            // The seam itself is shown once; a frame longer than a whole loop
            // is not folded further, the next frame clamps again.
            const float overshoot = m_time;
            m_time = m_duration;
            apply(node);
            m_time = overshoot - m_duration;
        } else {
            apply(node);
        }
        return;
    }
    if (isFinished()) {
        m_time = m_duration;
        apply(node);
        dropFinalizer(true);
    } else {
        apply(node);
    }
}

void DefaultFinalizedAnimation::setFinalizer(Runnable* finalizer, bool owned)
{
    dropFinalizer(false);
    m_finalizer = finalizer;
    m_owned = owned;
}

void DefaultFinalizedAnimation::dropFinalizer(bool run)
{
    Runnable* finalizer = m_finalizer;
    if (!finalizer)
        return;
    const bool owned = m_owned;
    if (!run) {
        if (owned) {
            m_finalizer = nullptr;
            delete finalizer;
        }
        return;
    }
    // Cleared while it runs, so a finalizer may hand over a successor.
    m_finalizer = nullptr;
    finalizer->run();
    if (owned) {
        if (m_finalizer != finalizer)
            delete finalizer;
    } else if (!m_finalizer) {
        m_finalizer = finalizer;
        m_owned = false;
    }
}

void DefaultFinalizedAnimation::copyTimingTo(DefaultFinalizedAnimation& copy)
{
    copy.setDuration(getDuration());
    copy.setTime(getTime());
    copy.setCycled(isCycled());
}
