#include "app/log/log_channel.h"

#include "app/log/log_manager.h"

#include <utility>

log_channel::log_channel(const std::string& name) : log_channel(name, log_manager::instance()) {}

log_channel::log_channel(const std::string& name, log_manager& manager)
    : m_manager(manager), m_channel(manager.channel(name))
{
}

void log_channel::write(std::string text) const
{
    if (m_closed) return;
    m_manager.write(*m_channel, std::move(text));
}
