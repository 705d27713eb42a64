#include "app/FrameTicker.h"

#include <algorithm>

void FrameTicker::start(float framePeriod)
{
    m_framePeriod = framePeriod;
    m_accumulator = 0.0f;
    m_lastTick = m_clock.now();
}

float FrameTicker::tick()
{
    const Uint32 now = m_clock.now();
    // Unsigned difference: the counter's wrap-around still gives the small elapsed time.
    m_accumulator += static_cast<Uint32>(now - m_lastTick) / 1000.0f;
    m_lastTick = now;
    if (m_accumulator < m_framePeriod) {
        m_clock.delay(static_cast<Uint32>((m_framePeriod - m_accumulator) * 1000.0f));
        return 0.0f;
    }
    return std::min(m_accumulator, m_framePeriod);
}

void FrameTicker::idle()
{
    m_clock.delay(1);
    m_lastTick = m_clock.now();
}
