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

// How the desktop's mixer lists the game's stream: its name is also the key under which the mixer
// keeps the game's volume.
struct SoundStreamIdentity {
    QString applicationName;
    QString iconName; // an icon of the desktop's theme: the application id
};

// The player over the machine's audio output: the sound server (PulseAudio, or PipeWire's pulse
// service) over its own protocol, else ALSA. Creating it costs nothing: the output is opened at the
// first sound and closed again soon after the last, and where there is none it stays silent.
std::unique_ptr<SoundPlayer> createSystemSoundPlayer(SoundStreamIdentity identity);

// The five sounds carried in the program, stored as "KOCC", "MELLE", "NOSCORE", "ENDING", "HISCORE".
SoundBank embeddedSounds();

} // namespace assets
