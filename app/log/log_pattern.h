#pragma once

#include <string>

// Whether a channel-name pattern matches a name. '*' stands for any run of
// characters, every other character for itself; "*" and the empty pattern
// match every name.
bool logPatternMatches(const std::string& pattern, const std::string& name);
