// The rules of play, free of widgets: the form shows what they leave in the state.
#include "game/Rules.h"

namespace game {

void startGame(GameState &state)
{
    // Zero because startTurn raises it before play, so the first turn is number 1 and isLastTurn
    // holds from number 15.
    state.TurnNo = 0;
    state.Total = 0;
}

void startTurn(GameState &state)
{
    ++state.TurnNo;
    state.Points = kTurnStartPoints;
    state.NoScorePlayed = false;
}

void dealBoard(GameState &state, RandomSource &random)
{
    for (auto &row : state.Board)
        row.fill(kEmptyCell);
    for (int picture = 0; picture < kPictureCount; ++picture) {
        int row, column;
        // Draws again while the cell is taken; this can end because 15 pictures go onto 16 cells,
        // so one is always free.
        do {
            row = random.below(kBoardSize) + 1;
            column = random.below(kBoardSize) + 1;
        } while (state.cell(row, column) != kEmptyCell);
        state.cell(row, column) = picture;
    }
    state.TwinKind = std::uint8_t(random.below(kPictureCount));
    for (int row = 1; row <= kBoardSize; ++row)
        for (int column = 1; column <= kBoardSize; ++column)
            if (state.cell(row, column) == kEmptyCell) {
                state.TwinRow = std::uint8_t(row);
                state.TwinCol = std::uint8_t(column);
                state.cell(row, column) = state.TwinKind;
            }
}

bool isHit(const GameState &state, int row, int column)
{
    if (row < 1 || row > kBoardSize || column < 1 || column > kBoardSize)
        return false;
    // The twin and the dealt picture it copies both hold TwinKind, so either cell is a hit.
    return state.cell(row, column) == state.TwinKind;
}

void scoreHit(GameState &state)
{
    state.Total = std::uint16_t(state.Total + state.Points);
}

bool isLastTurn(const GameState &state)
{
    return state.TurnNo >= kTurnsPerGame;
}

void scoreMiss(GameState &state)
{
    state.Points -= kMissCost;
    // A miss at 50 points gives -50, which scoreHit would otherwise take off Total.
    if (state.Points < 0)
        state.Points = 0;
}

TickOutcome tick(GameState &state)
{
    // Points stay multiples of 50, so a tick stops exactly at 0: without misses, 21 ticks use up
    // 1050, the 22nd returns NoScore, and later ones are Silent until startTurn clears the flag.
    if (state.Points > 0) {
        state.Points -= kTickCost;
        return TickOutcome::PointsTaken;
    }
    if (!state.NoScorePlayed) {
        state.NoScorePlayed = true;
        return TickOutcome::NoScore;
    }
    return TickOutcome::Silent;
}

} // namespace game
