// The sounds of the game, synthesised from damped modes, tones and seeded noise.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

// Each returns interleaved 16-bit stereo at 44100 Hz with the exact frame count of its sound.
std::vector<int16_t> synthKocc();     // 13647 frames
std::vector<int16_t> synthMelle();    // 27562 frames
std::vector<int16_t> synthNoscore();  // 27562 frames
std::vector<int16_t> synthEnding();   // 45641 frames
std::vector<int16_t> synthHiscore();  // 132300 frames

// Each sound of assets/SoundList.h with its synthesis.
struct Synthesis {
    std::string_view name;
    std::vector<int16_t> (*synth)();
};
inline constexpr Synthesis kSyntheses[] = {
    {"kocc", synthKocc}, {"melle", synthMelle}, {"noscore", synthNoscore}, {"ending", synthEnding}, {"hiscore", synthHiscore},
};

// The synthesis of the sound of that name, or null.
constexpr const Synthesis *synthesisOf(std::string_view name)
{
    for (const Synthesis &known : kSyntheses)
        if (known.name == name)
            return &known;
    return nullptr;
}

} // namespace assetgen
