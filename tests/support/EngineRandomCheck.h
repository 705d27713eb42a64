#pragma once

#include "engine/tarnsel/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// Work with a seed of its own must not move the engine's generator, which
// shuffles the puzzles: from the same seed, what is drawn after the work is
// what would have been drawn without it.
template <typename Work>
::testing::AssertionResult leavesEngineRandomAlone(Work work)
{
    const auto draw = [] {
        std::vector<std::uint16_t> values;
        for (int i = 0; i < 8; ++i) values.push_back(tarnsel::nextRandom());
        return values;
    };
    tarnsel::seedRandom(5);
    const std::vector<std::uint16_t> expected = draw();
    tarnsel::seedRandom(5);
    work();
    if (draw() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the engine's generator moved";
}

}  // namespace testsupport
