// The seam through which the game asks for a sound by name.
#pragma once

#include "assets/sound/SoundVoice.h"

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
    // Readies the output ahead of a sound that may come soon, such as the one a press's click
    // brings, and plays nothing of itself. Does nothing unless the output is slow to open.
    virtual void prepare();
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

// The sounds of SoundList.h carried in the program, each stored under its name in capitals.
SoundBank embeddedSounds();

} // namespace assets
