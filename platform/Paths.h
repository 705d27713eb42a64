#pragma once

#include <string>

namespace platform {

// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share; empty when
// neither is set (callers must then not write anything).
std::string userDataFolder();

// The folder for temporary files, ending with '/': $TEMP, else $TMP, else
// $TMPDIR. Without them, the game's own folder "Orrelind" in
// $XDG_RUNTIME_DIR, else in $XDG_CACHE_HOME, else in $HOME/.cache, created
// when missing and passed over unless only the user can change it; empty
// when there is none.
std::string temporaryFolder();

// Creates one folder; true when it exists afterwards as a folder.
bool createDirectory(const std::string& path, std::string* error = nullptr);

// Turns a data path written for Windows into one that opens here: '\' becomes
// '/', and each component that does not exist as written is matched against
// its folder's entries without regard to case. Components that match nothing
// are kept as written, so the result names the file to create.
std::string resolveDataPath(const std::string& path);

}  // namespace platform
