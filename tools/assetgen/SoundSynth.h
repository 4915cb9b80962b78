// The five sounds of the game, synthesised from damped modes, tones and seeded noise.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Each returns interleaved 16-bit stereo at 44100 Hz with the exact frame count of its sound.
std::vector<int16_t> synthKocc();     // 13647 frames
std::vector<int16_t> synthMelle();    // 27562 frames
std::vector<int16_t> synthNoscore();  // 27562 frames
std::vector<int16_t> synthEnding();   // 45641 frames
std::vector<int16_t> synthHiscore();  // 132300 frames

} // namespace assetgen
