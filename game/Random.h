// The game's source of random draws, and the seeded generator the program uses.
#pragma once

#include <cstdint>
#include <random>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer from 0 to bound - 1.
    virtual int below(int bound) = 0;
};

class Random : public RandomSource {
public:
    explicit Random(std::uint32_t seed = 0) : m_engine(seed) {}

    void seed(std::uint32_t seed) { m_engine.seed(seed); }
    int below(int bound) override;

private:
    std::mt19937 m_engine;
};

} // namespace game
