#pragma once

#include <string>

namespace platform {

// Applies a locale to character handling only (LC_CTYPE); numbers stay in
// the C locale. Returns the locale's name, empty when it is unknown.
std::string setCharacterLocale(const std::string& name);

}  // namespace platform
