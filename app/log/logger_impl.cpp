#include "app/log/logger_impl.h"

#include <algorithm>
#include <utility>

logger_impl::logger_impl(std::string name) : m_name(std::move(name)) {}

void logger_impl::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enabled = enabled || m_alwaysEnabled;
}

void logger_impl::setAlwaysEnabled(bool alwaysEnabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alwaysEnabled = alwaysEnabled;
    if (alwaysEnabled) m_enabled = true;
}

template <typename Function>
void logger_impl::insertByIndex(std::vector<indexed<Function>>& list, Function function, int index)
{
    // After every entry of the same index, so entries of equal index keep the
    // order in which they were added.
    const auto place = std::upper_bound(
        list.begin(), list.end(), index,
        [](int wanted, const indexed<Function>& entry) { return wanted < entry.index; });
    list.insert(place, indexed<Function>{index, std::move(function)});
}

void logger_impl::addAppender(log_appender appender, int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    insertByIndex(m_appenders, std::move(appender), index);
}

void logger_impl::addModifier(log_modifier modifier, int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    insertByIndex(m_modifiers, std::move(modifier), index);
}

bool logger_impl::write(std::string text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_enabled) return true;
    for (const auto& modifier : m_modifiers) modifier.function(m_name, text);
    for (const auto& appender : m_appenders) appender.function(m_name, text);
    return !m_appenders.empty();
}
