// Bounded draws by multiply-and-shift: the same numbers for a seed on every compiler.
#include "game/Random.h"

namespace game {

int Random::below(int bound)
{
    return int((std::uint64_t(m_engine()) * std::uint32_t(bound)) >> 32);
}

} // namespace game
