#pragma once

#include "app/IniSettings.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// The game looks its save folder up once per process (getSaveFolder) and
// keeps it. The tests of a program share one below a temporary data folder,
// which XDG_DATA_HOME names from the first call on: no test writes into the
// player's real save folder, and a child process that a test forks saves
// where its parent looks. The first call must come before TMPDIR is pointed
// elsewhere.
//
// The save folder, ending in '/'; empty, with a test failure, when it was
// looked up elsewhere before the first call.
inline std::string sharedSaveFolder()
{
    static const TempDir data;
    static const bool set =
        !data.path().empty() && setenv("XDG_DATA_HOME", data.path().c_str(), 1) == 0;
    const std::string below = data.path() + "/";
    const std::string& save = getSaveFolder();
    if (!set || save.compare(0, below.size(), below) != 0) {
        ADD_FAILURE() << "the save folder <" << save << "> was looked up outside the tests' <"
                      << below << ">";
        return std::string();
    }
    return save;
}

// Removes the shared save folder with everything in it, as on a first run:
// no settings, no profiles.
inline bool emptySharedSaveFolder()
{
    const std::string save = sharedSaveFolder();
    if (save.empty()) return false;
    std::error_code error;
    std::filesystem::remove_all(save, error);
    if (error) ADD_FAILURE() << "cannot empty " << save << ": " << error.message();
    return !error;
}

}  // namespace testsupport
