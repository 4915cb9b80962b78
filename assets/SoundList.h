// The game's sounds, one line each: the name the game asks for; in capitals, it names the file
// sound_clips/NAME.wav that the assets' build carries (assets/CMakeLists.txt reads these lines, and stops at one
// it does not understand) and that the generator synthesises.
#pragma once

#include <string_view>

namespace assets {

inline constexpr std::string_view kSoundNames[] = {
    "kocc",    // a hit
    "melle",   // a miss
    "noscore", // a turn's points have run out
    "ending",  // a game over with no place in the hall of fame
    "hiscore", // a game over with a place
};

// The name of a sound of the list; any other name stops the compilation here.
consteval std::string_view sound(std::string_view name)
{
    for (std::string_view listed : kSoundNames)
        if (listed == name)
            return listed;
    throw "not a sound of assets/SoundList.h";
}

} // namespace assets
