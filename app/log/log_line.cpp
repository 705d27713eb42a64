#include "app/log/log_line.h"

#include <locale>

log_line::log_line(const log_channel& channel) : m_channel(channel)
{
    if (!channel.enabled()) return;
    m_stream.emplace();
    // Whatever global locale someone installs, log numbers read the same.
    m_stream->imbue(std::locale::classic());
}

log_line::~log_line()
{
    if (m_stream) m_channel.write(m_stream->str());
}
