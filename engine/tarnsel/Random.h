#pragma once

#include <cstdint>

namespace tarnsel {

// A 16-bit pseudo-random generator: a linear congruential seed feeding a
// shuffled table of 16 values. Code whose numbers must follow a seed of its
// own (a tessellation, a pool of pieces) keeps one; the engine's shared one
// is reached through the functions below.
class RandomGenerator {
public:
    // Seeded with seed at once.
    explicit RandomGenerator(unsigned seed = 0);

    // Restarts the sequence from seed.
    void seed(unsigned seed);
    // The next value, 0 .. 65535.
    std::uint16_t next();
    // The next value, 0 .. 32767: for code whose arithmetic expects the C
    // library's smallest rand() range.
    std::uint16_t next15();

private:
    static constexpr int TABLE_SIZE = 16;

    std::uint32_t m_seed = 0;
    std::uint16_t m_table[TABLE_SIZE] = {};
};

// The engine's process-wide generator, which the puzzles and hidden-object
// play draw from. It starts out seeded with 0, so a run that never reseeds
// is repeatable. Main thread only.

// Restarts the generator from seed.
void seedRandom(unsigned seed);

// The next value, 0 .. 65535.
std::uint16_t nextRandom();

// The next value, 0 .. 32767.
std::uint16_t nextRandom15();

}  // namespace tarnsel
