#include "app/log/log_line.h"

#include <locale>

log_line::log_line(const log_channel& channel) : channel_(channel)
{
    if (!channel.enabled()) return;
    stream_.emplace();
    // Whatever global locale someone installs, log numbers read the same.
    stream_->imbue(std::locale::classic());
}

log_line::~log_line()
{
    if (stream_) channel_.write(stream_->str());
}
