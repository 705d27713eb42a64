#pragma once

#include <string>

namespace platform {

// Replaces path with contents so that readers see either the old file or the
// whole new one: a temporary file in the same folder, checked writes, fsync,
// rename. On failure the old file is untouched, false is returned and error
// (when given) names the step and the system's reason.
bool writeFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& contents);

}  // namespace platform
