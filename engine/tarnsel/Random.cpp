#include "engine/tarnsel/Random.h"

#include <utility>

namespace tarnsel {
namespace {

constexpr std::uint32_t MULTIPLIER = 39421u;

constexpr std::uint32_t step(std::uint32_t seed)
{
    return seed * MULTIPLIER + 1u;
}

// Code that draws numbers while other static objects are being set up
// already gets the seed-0 sequence: a function-local generator is made on
// first use.
RandomGenerator& shared()
{
    static RandomGenerator generator(0);
    return generator;
}

}  // namespace

RandomGenerator::RandomGenerator(unsigned seed)
{
    this->seed(seed);
}

void RandomGenerator::seed(unsigned seed)
{
    m_seed = seed;
    for (std::uint16_t& entry : m_table) {
        m_seed = step(m_seed);
        entry = static_cast<std::uint16_t>(m_seed);
    }
    for (int k = 0; k < TABLE_SIZE; ++k) {
        m_seed = step(m_seed);
        std::swap(m_table[k], m_table[(m_seed >> 12) & (TABLE_SIZE - 1)]);
    }
}

std::uint16_t RandomGenerator::next()
{
    m_seed = step(m_seed);
    std::uint16_t& entry = m_table[(m_seed >> 12) & (TABLE_SIZE - 1)];
    return std::exchange(entry, static_cast<std::uint16_t>(m_seed));
}

std::uint16_t RandomGenerator::next15()
{
    return static_cast<std::uint16_t>(next() >> 1);
}

void seedRandom(unsigned seed)
{
    shared().seed(seed);
}

std::uint16_t nextRandom()
{
    return shared().next();
}

std::uint16_t nextRandom15()
{
    return shared().next15();
}

}  // namespace tarnsel
