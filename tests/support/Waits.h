#pragma once

#include <chrono>

namespace testsupport {

// Bounds for waiting on the program under test. They are generous on
// purpose: a loaded test machine may be slow, and a wait that runs out is a
// failure, never a retry.
constexpr std::chrono::milliseconds kPollInterval{50};
constexpr std::chrono::milliseconds kGenerousWait{20000};

}  // namespace testsupport
