// The quarter reduction that turns a board picture into its turn-panel icon.
#pragma once

#include <QImage>
#include <QRgb>

namespace assets {

// Pure white is the transparent colour of every picture of the game.
inline constexpr QRgb kTransparentWhite = 0xFFFFFFFFu;
// What an opaque pixel that would round to pure white becomes instead.
inline constexpr QRgb kOpaqueNearWhite = 0xFFFEFEFEu;

// Averages each 4x4 block. A block that is wholly pure white stays pure white; any other block
// that would round to pure white becomes #FEFEFE, so the mask survives the reduction.
// Returns a Format_RGB32 image a quarter the size in each direction.
QImage reduceToQuarter(const QImage &picture);

} // namespace assets
