#include "app/TimedTask.h"

bool TimedTask::start()
{
    m_phase = Phase::Starting;
    m_stopPending = true;
    return true;
}

void TimedTask::stop()
{
    m_phase = Phase::Finished;
}

void TimedTask::execute(float seconds)
{
    switch (m_phase) {
    case Phase::Idle:
        break;
    case Phase::Starting:
        m_phase = Phase::Running;
        break;
    case Phase::Running:
        if (step(seconds)) m_phase = Phase::Finished;
        break;
    case Phase::Finished:
        if (m_stopPending) {
            m_stopPending = false;
            stop();
        }
        break;
    }
}
