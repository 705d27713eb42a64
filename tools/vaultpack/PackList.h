#pragma once

#include "tools/vaultwriter/VaultWriter.h"

#include <string>
#include <vector>

namespace vaultpack {

// Reads a packing list (format: tools/vaultpack/main.cpp) and adds what it
// names to vault. On the first bad line returns false with
// "<list path>:<line number>: <why>" in error; vault may then hold the
// records of the lines before it. A picture packed although a renderer
// cannot draw it whole (too large for its textures) adds a line
// "<list path>:<line number>: warning: <why>" to warnings, when given.
bool PackList(const std::string& listPath, vaultwriter::VaultWriter& vault, std::string& error,
              std::vector<std::string>* warnings = nullptr);

} // namespace vaultpack
