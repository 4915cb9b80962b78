// The seam through which the game asks for a sound by name.
#pragma once

#include "assets/WaveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace assets {

struct NamedSound {
    QString name;   // as stored, e.g. "KOCC"
    QByteArray pcm; // interleaved little-endian samples in the form of WaveFile.h; may be raw resource data
    qsizetype frames() const { return pcm.size() / kSoundFrameBytes; }
};

// The sounds the program carries; fixed once made, so it may be read from any thread.
class SoundBank
{
public:
    SoundBank() = default;
    explicit SoundBank(std::vector<NamedSound> sounds);

    // The index of the sound of that name, ignoring case, or -1.
    int find(QStringView name) const;
    int size() const { return int(m_sounds.size()); }
    const NamedSound &at(int index) const { return m_sounds[size_t(index)]; }

private:
    std::vector<NamedSound> m_sounds;
};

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

// The sounds of SoundList.h carried in the program, each stored under its name in capitals.
SoundBank embeddedSounds();

} // namespace assets
