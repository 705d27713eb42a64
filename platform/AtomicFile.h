#pragma once

#include <string>
#include <vector>

namespace platform {

// Who may read the file written: what the umask leaves of read and write for
// everyone (game data, settings), or its owner alone (a player's profiles).
enum class FileAccess { FollowUmask, OwnerOnly };

// Replaces path with contents so that readers see either the old file or the
// whole new one: a temporary file in the same folder, checked writes, fsync,
// rename. On failure the old file is untouched, false is returned and error
// (when given) names the step and the system's reason.
bool writeFileAtomically(const std::string& path, const std::string& contents,
                         std::string* error = nullptr, FileAccess access = FileAccess::FollowUmask);

// Removes what writes of the named files in folder (ending with '/') left
// behind when the process was killed between creating the temporary file and
// renaming it: regular files named "." + name + "." and six characters.
// Only one instance of the program runs, so none of them is still being
// written when its folder is opened. Returns the paths removed.
std::vector<std::string> removeStaleTemporaryFiles(const std::string& folder,
                                                   const std::vector<std::string>& names);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& contents);

}  // namespace platform
