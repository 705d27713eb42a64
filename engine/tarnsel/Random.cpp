#include "engine/tarnsel/Random.h"

#include <utility>

namespace tarnsel {
namespace {

constexpr std::uint32_t MULTIPLIER = 39421u;
constexpr int TABLE_SIZE = 16;

struct RandomState {
    std::uint32_t seed = 0;
    std::uint16_t table[TABLE_SIZE] = {};
};

constexpr std::uint32_t step(std::uint32_t seed)
{
    return seed * MULTIPLIER + 1u;
}

constexpr int tableIndex(std::uint32_t seed)
{
    return static_cast<int>((seed >> 12) & (TABLE_SIZE - 1));
}

constexpr RandomState seeded(std::uint32_t seed)
{
    RandomState state;
    state.seed = seed;
    for (std::uint16_t& entry : state.table) {
        state.seed = step(state.seed);
        entry = static_cast<std::uint16_t>(state.seed);
    }
    for (int k = 0; k < TABLE_SIZE; ++k) {
        state.seed = step(state.seed);
        const int j = tableIndex(state.seed);
        const std::uint16_t kept = state.table[k];
        state.table[k] = state.table[j];
        state.table[j] = kept;
    }
    return state;
}

// Seeded at compile time, so code that draws numbers while other static
// objects are being set up already gets the seed-0 sequence.
RandomState g_state = seeded(0);

}  // namespace

void seedRandom(unsigned seed)
{
    g_state = seeded(seed);
}

std::uint16_t nextRandom()
{
    g_state.seed = step(g_state.seed);
    std::uint16_t& entry = g_state.table[tableIndex(g_state.seed)];
    return std::exchange(entry, static_cast<std::uint16_t>(g_state.seed));
}

std::uint16_t nextRandom15()
{
    return static_cast<std::uint16_t>(nextRandom() >> 1);
}

}  // namespace tarnsel
