// The game's pseudo-random generator: seeded once, uniform integers below a bound.
#pragma once

#include <cstdint>
#include <random>

namespace game {

class Random {
public:
    explicit Random(std::uint32_t seed = 0) : m_engine(seed) {}

    void seed(std::uint32_t seed) { m_engine.seed(seed); }
    // A uniform integer from 0 to bound - 1.
    int below(int bound);

private:
    std::mt19937 m_engine;
};

} // namespace game
