// The single voice of the game's sound: which sound is current, where it stands, what comes next.
#pragma once

#include "assets/Sounds.h"

#include <cstdint>

namespace assets {

// One voice, no queue and no mixing: a started sound replaces whatever was playing and begins at
// its first frame, even when it is the same sound.
class SoundVoice
{
public:
    explicit SoundVoice(const SoundBank &bank);

    // An index the bank does not hold leaves the voice as it was.
    void start(int index);
    // Writes exactly `frames` stereo frames of native 16-bit samples: the current sound, then
    // silence once it has ended.
    void render(int16_t *out, int frames);

    int current() const { return m_current; } // -1 when silent
    qsizetype remaining() const; // frames of the current sound still to render
    qsizetype position() const { return m_position; } // frames already rendered of the current sound

private:
    const SoundBank &m_bank;
    int m_current = -1;
    qsizetype m_position = 0;
};

} // namespace assets
