#include "app/log/logger_impl.h"

#include <algorithm>
#include <utility>

logger_impl::logger_impl(std::string name) : name_(std::move(name)) {}

void logger_impl::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(mutex_);
    enabled_ = enabled || alwaysEnabled_;
}

void logger_impl::setAlwaysEnabled(bool alwaysEnabled)
{
    std::lock_guard<std::mutex> lock(mutex_);
    alwaysEnabled_ = alwaysEnabled;
    if (alwaysEnabled) enabled_ = true;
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
    std::lock_guard<std::mutex> lock(mutex_);
    insertByIndex(appenders_, std::move(appender), index);
}

void logger_impl::addModifier(log_modifier modifier, int index)
{
    std::lock_guard<std::mutex> lock(mutex_);
    insertByIndex(modifiers_, std::move(modifier), index);
}

bool logger_impl::write(std::string text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_) return true;
    for (const auto& modifier : modifiers_) modifier.function(name_, text);
    for (const auto& appender : appenders_) appender.function(name_, text);
    return !appenders_.empty();
}
