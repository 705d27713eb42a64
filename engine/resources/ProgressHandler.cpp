#include "engine/resources/ProgressHandler.h"

void ProgressHandler::Begin(const std::string& /*fileName*/, int totalBytes)
{
    m_idle = false;
    BeginFile(totalBytes);
}

void ProgressHandler::Progress(int bytes)
{
    if (!m_idle)
        AddProgress(bytes);
}
