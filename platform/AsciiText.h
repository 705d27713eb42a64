#pragma once

#include <string>

namespace platform {

// Name comparison for file and INI names. ASCII only on purpose: the C
// library's case rules follow LC_CTYPE, and the same data must match the same
// way whatever locale the configuration selects.
inline bool equalIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace platform
