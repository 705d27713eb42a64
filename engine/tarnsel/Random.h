#pragma once

#include <cstdint>

namespace tarnsel {

// The engine's process-wide 16-bit pseudo-random generator: a linear
// congruential seed feeding a shuffled table of 16 values. It starts out
// seeded with 0, so a run that never reseeds is repeatable. Main thread only.

// Restarts the generator from seed.
void seedRandom(unsigned seed);

// The next value, 0 .. 65535.
std::uint16_t nextRandom();

// The next value, 0 .. 32767: for code whose arithmetic expects the C
// library's smallest rand() range.
std::uint16_t nextRandom15();

}  // namespace tarnsel
