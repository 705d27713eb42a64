#include "scenes/PlaySession.h"

#include "app/log/Log.h"

void PlaySession::start(float now)
{
    if (isStarted()) {
        log_line(WARNING()) << "PlaySession::start - can't start twice: already started!";
        return;
    }
    m_start = now;
    m_stop = -1.0f;
}

void PlaySession::stop(float now)
{
    if (isStopped()) {
        log_line(WARNING()) << "PlaySession::stop - can't stop twice - already stopped!";
        return;
    }
    if (!isStarted()) {
        log_line(WARNING()) << "PlaySession::stop - can't stop: never was not started";
        return;
    }
    m_stop = now;
    m_total += now - m_start;
    m_start = -1.0f;
}

float PlaySession::playTime(float now) const
{
    if (!isStarted() || isStopped()) return m_total;
    return m_total + (now - m_start);
}
