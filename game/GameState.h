// The state of a game, with the widths the rules compute in.
#pragma once

#include "game/Board.h"

#include <array>
#include <cstdint>
#include <limits>

namespace game {

constexpr std::int32_t kTurnStartPoints = 1050;
constexpr std::int32_t kTickCost = 50;
constexpr std::int32_t kMissCost = 100;
constexpr std::int32_t kEmptyCell = -1;

static_assert(kTurnsPerGame * kTurnStartPoints <= std::numeric_limits<std::uint16_t>::max(),
              "turns x a turn's start points fit the 16 bits of Total: a game of instant hits");

struct GameState {
    // Rows and columns count from 1, as the tiles' names do: use cell(row, column).
    std::array<std::array<std::int32_t, kBoardSize>, kBoardSize> Board{};
    std::uint8_t TwinKind = 0;
    std::uint8_t TwinRow = 0;
    std::uint8_t TwinCol = 0;
    std::uint16_t TurnNo = 0;
    std::int32_t Points = 0;
    std::uint16_t Total = 0;
    bool NoScorePlayed = false;
    std::uint8_t HiscorePlace = 0;

    std::int32_t &cell(int row, int column) { return Board[row - 1][column - 1]; }
    std::int32_t cell(int row, int column) const { return Board[row - 1][column - 1]; }
};

} // namespace game
