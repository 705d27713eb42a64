#pragma once

#include "app/log/log_channel.h"

#include <optional>
#include <sstream>

// One message for a channel, written when the log_line ends:
//
//   log_line(DEBUG()) << "Scene::startComing - scene <" << name << ">";
//
// Values take the standard stream formatting in the C locale. On a disabled
// channel (or a closed handle) no stream is made and nothing is formatted.
class log_line {
public:
    explicit log_line(const log_channel& channel);
    ~log_line();

    log_line(const log_line&) = delete;
    log_line& operator=(const log_line&) = delete;

    template <typename T>
    log_line& operator<<(const T& value)
    {
        if (m_stream) *m_stream << value;
        return *this;
    }

private:
    const log_channel& m_channel;
    std::optional<std::ostringstream> m_stream;
};
