// The embedded sounds and the factory of the system player.
#include "assets/Sounds.h"

#include "assets/SdlSoundPlayer.h"
#include "assets/WaveFile.h"

#include <QFile>

namespace assets {

SoundPlayer::~SoundPlayer() = default;

SoundBank embeddedSounds()
{
    std::vector<NamedSound> sounds;
    for (const char *name : {"KOCC", "MELLE", "NOSCORE", "ENDING", "HISCORE"}) {
        QFile file(QStringLiteral(":/assets/sounds/%1.wav").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A sound that does not parse is left out and so passes in silence.
        if (std::optional<WaveSound> wave = parseWave(file.readAll()))
            sounds.push_back({QString::fromLatin1(name), std::move(wave->samples)});
    }
    return SoundBank(std::move(sounds));
}

std::unique_ptr<SoundPlayer> createSystemSoundPlayer()
{
    return std::make_unique<SdlSoundPlayer>();
}

} // namespace assets
