// The rules of play: starting a game and a turn, the deal, hits, misses and the clock's tick.
#pragma once

#include "game/GameState.h"
#include "game/Random.h"

namespace game {

// A new game: no turn dealt yet and nothing scored.
void startGame(GameState &state);

// The next turn's count, its full points and its no-score sound made possible again.
void startTurn(GameState &state);

// Deals the board: the kPictureCount pictures in index order onto random empty cells (row drawn first,
// then column, both drawn again on a filled cell), then the twin drawn once and put on the one
// cell left empty.
void dealBoard(GameState &state, RandomSource &random);

bool isHit(const GameState &state, int row, int column);

// A hit adds what is left of the turn's points to the total.
void scoreHit(GameState &state);
// The hit of turn kTurnsPerGame ends the game.
bool isLastTurn(const GameState &state);
// A miss costs kMissCost points, never going below zero.
void scoreMiss(GameState &state);

enum class TickOutcome { PointsTaken, NoScore, Silent };
// One tick of the turn clock: kTickCost points while any are left, else the no-score event once a turn.
TickOutcome tick(GameState &state);

} // namespace game
