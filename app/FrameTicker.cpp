#include "app/FrameTicker.h"

#include <algorithm>
#include <cmath>

void FrameTicker::start(float framePeriod)
{
    m_framePeriod = framePeriod;
    m_periodUs = static_cast<std::uint64_t>(std::llround(framePeriod * 1.0e6));
    m_accumulatedUs = 0;
    m_lastTick = m_clock->now();
}

float FrameTicker::tick()
{
    const Uint32 now = m_clock->now();
    // Unsigned difference: the counter's wrap-around still gives the small elapsed time.
    m_accumulatedUs += static_cast<std::uint64_t>(static_cast<Uint32>(now - m_lastTick)) * 1000u;
    m_lastTick = now;
    if (m_accumulatedUs < m_periodUs) {
        m_clock->delay(static_cast<Uint32>((m_periodUs - m_accumulatedUs) / 1000u));
        return 0.0f;
    }
    return m_framePeriod;
}

void FrameTicker::consume()
{
    m_accumulatedUs -= std::min(m_accumulatedUs, m_periodUs);
    if (m_accumulatedUs >= m_periodUs) m_accumulatedUs = 0;
}

void FrameTicker::idle()
{
    m_clock->delay(1);
    m_lastTick = m_clock->now();
}
