// The seam through which the game asks for a sound by name.
#pragma once

#include "assets/SoundVoice.h"

#include <QString>
#include <memory>

namespace assets {

class SoundPlayer
{
public:
    virtual ~SoundPlayer();
    // Starts the sound of that name (case ignored) and returns at once. A new sound stops the
    // one still playing; a sound that is missing or cannot be played passes in silence.
    virtual void play(const QString &name) = 0;
};

// The player over the machine's audio output (SDL2). It opens the device on a thread of its own,
// so creating it costs nothing at start-up, and it stays silent where there is no device.
std::unique_ptr<SoundPlayer> createSystemSoundPlayer();

// The five sounds carried in the program, stored as "KOCC", "MELLE", "NOSCORE", "ENDING", "HISCORE".
SoundBank embeddedSounds();

} // namespace assets
