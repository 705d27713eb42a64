#include "app/log/log_channel.h"

#include "app/log/log_manager.h"

#include <utility>

log_channel::log_channel(const std::string& name) : log_channel(name, log_manager::instance()) {}

log_channel::log_channel(const std::string& name, log_manager& manager)
    : manager_(manager), channel_(manager.channel(name))
{
}

void log_channel::write(std::string text) const
{
    if (closed_) return;
    manager_.write(*channel_, std::move(text));
}
