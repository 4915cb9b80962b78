// The pixel sizes of the board pictures and turn icons, read by the game and by the generator that draws them.
#pragma once

namespace assets {

// A board picture, square, fills one tile of the board.
inline constexpr int kPictureSize = 160;
// A turn icon, square: its board picture reduced to a quarter (see IconReduction.h).
inline constexpr int kIconSize = kPictureSize / 4;

static_assert(kPictureSize % 4 == 0, "the picture size is a whole number of 4x4 blocks: each icon pixel averages one");

} // namespace assets
