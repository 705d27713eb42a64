#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

// A run of a game that ends before the run a test looks at, as a player's
// run ends: the player quits (a SIGTERM quits the same way), or the game is
// killed. A process holds one game, so that run plays in a child process,
// and what it left in its save folder is carried over to the test's own
// game.
namespace testgame {

enum class RunEnd { Quit, Killed };

inline std::ostream& operator<<(std::ostream& out, RunEnd end)
{
    return out << (end == RunEnd::Quit ? "Quit" : "Killed");
}

// What the run left of the first player: the profile list and the saved
// state. failure says what went wrong in the run; empty when nothing did.
struct LeftProfiles {
    std::string list;
    std::string state;
    std::string failure;

    // Writes the profiles into the save folder of the next run's game.
    void carryInto(const testsupport::GameHarness& harness) const
    {
        harness.writeSavedFile("profiles/profiles.xml", list);
        harness.writeSavedFile("profiles/profile0.xml", state);
    }
};

// Runs the game in gameFolder: prepare writes what was saved before, play
// drives the game to the moment the run ends (returning what went wrong, or
// nothing), and then the run ends: a quit closes the window, and the game's
// shut-down saves what it saves; a kill leaves the files as they are.
//
// Call it before the test's own game touches its save folder: the save
// folder is looked up once per process, and the child must find its own.
inline LeftProfiles runThatEnds(const std::string& gameFolder,
                                const std::function<void(const testsupport::GameHarness&)>& prepare,
                                const std::function<std::string(testsupport::GameHarness&)>& play,
                                RunEnd end)
{
    testsupport::TempDir carry;
    const std::string failureFile = carry.file("failure");
    const std::string listFile = carry.file("profiles.xml");
    const std::string stateFile = carry.file("profile0.xml");
    const int exitCode = testsupport::exitCodeInChild([&] {
        // The child's folders go into carry, which this process removes,
        // also after a kill.
        setenv("TMPDIR", carry.path().c_str(), 1);
        testsupport::GameHarness harness(gameFolder);
        prepare(harness);
        std::string failure = harness.start() ? play(harness) : "the game did not start";
        if (failure.empty() && end == RunEnd::Quit) {
            harness.closeWindow();
            harness.step();
            if (harness.isAlive()) failure = "the game went on after its window was closed";
            harness.finish();
        }
        if (!failure.empty()) {
            const std::string log = harness.log();
            failure +=
                "\nThe run's log ends:\n" + log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        }
        testsupport::putFileText(failureFile, failure);
        testsupport::putFileText(listFile, harness.readSavedFile("profiles/profiles.xml"));
        testsupport::putFileText(stateFile, harness.readSavedFile("profiles/profile0.xml"));
        // A kill: nothing of the game's shut-down runs.
        if (end == RunEnd::Killed) ::_exit(0);
        return 0;
    });
    LeftProfiles left{testsupport::fileText(listFile), testsupport::fileText(stateFile),
                      testsupport::fileText(failureFile)};
    if (exitCode != 0) left.failure += "\nthe run's process ended with " + std::to_string(exitCode);
    return left;
}

}  // namespace testgame
