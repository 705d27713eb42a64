#pragma once

#include "tools/vaultwriter/VaultWriter.h"

#include <string>

namespace vaultpack {

// Reads a packing list (format: tools/vaultpack/main.cpp) and adds what it
// names to vault. On the first bad line returns false with
// "<list path>:<line number>: <why>" in error; vault may then hold the
// records of the lines before it.
bool PackList(const std::string& listPath, vaultwriter::VaultWriter& vault, std::string& error);

} // namespace vaultpack
