#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// Test-side file access that does not go through the code under test.
inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void putFileText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testsupport
