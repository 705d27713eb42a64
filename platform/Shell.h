#pragma once

#include <string>

namespace platform {

// Opens a document or address with the desktop's default program
// (xdg-open, started without a shell). A target starting with '-' is refused.
bool openWithShell(const std::string& target, std::string* error = nullptr);

}  // namespace platform
