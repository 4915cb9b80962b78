// The seam through which the game asks for a sound by name.
#pragma once

#include "assets/SoundVoice.h"

#include <QString>
#include <functional>
#include <memory>

namespace assets {

class SoundPlayer
{
public:
    virtual ~SoundPlayer();
    // Starts the sound of that name (case ignored) and returns at once. A new sound stops the
    // one still playing; a sound that is missing or cannot be played passes in silence.
    virtual void play(const QString &name) = 0;
    // Readies the output at each press of a mouse button or a key while `wanted` says so, ahead of
    // the sound its click may bring. Does nothing unless the output is slow to open.
    virtual void prepareOnInput(std::function<bool()> wanted);
};

// The player over the machine's audio output (ALSA, and through its plugins PulseAudio or
// PipeWire). Creating it costs nothing: the device is opened at the first sound and closed
// again soon after the last, and where there is no device it stays silent.
std::unique_ptr<SoundPlayer> createSystemSoundPlayer();

// The five sounds carried in the program, stored as "KOCC", "MELLE", "NOSCORE", "ENDING", "HISCORE".
SoundBank embeddedSounds();

} // namespace assets
