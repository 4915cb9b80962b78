// The board's numbers, each said once: the rules, the window, the pictures' build and their
// generator all read them from here (assets/CMakeLists.txt reads this file's kPictureCount line).
#pragma once

namespace game {

// Cells along each side of the square board.
constexpr int kBoardSize = 4;
// The kinds of picture, one for each pool ball the generator draws.
constexpr int kPictureCount = 15;
constexpr int kTurnsPerGame = 15;

static_assert(kPictureCount == kBoardSize * kBoardSize - 1,
              "pictures = cells - 1: the deal puts each picture on one cell, and the twin on the one cell left");

} // namespace game
