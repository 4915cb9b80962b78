// The embedded sounds, read in place from the program's resources, and the bank that holds them.
#include "assets/Sounds.h"

#include "assets/SoundList.h"
#include "assets/WaveFile.h"

#include <QResource>

namespace assets {

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::prepare() {}

SoundBank::SoundBank(std::vector<NamedSound> sounds)
    : m_sounds(std::move(sounds))
{
}

int SoundBank::find(QStringView name) const
{
    for (size_t i = 0; i < m_sounds.size(); ++i)
        if (QStringView(m_sounds[i].name).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

SoundBank embeddedSounds()
{
    std::vector<NamedSound> sounds;
    for (std::string_view listed : kSoundNames) {
        const QString name = QString::fromLatin1(listed.data(), qsizetype(listed.size())).toUpper();
        const QResource resource(QStringLiteral(":/assets/sound_clips/%1.wav").arg(name));
        if (!resource.isValid())
            continue;
        // The sounds are stored uncompressed, so their samples are played from the program's own
        // read-only pages; a compressed copy would have to be unpacked and kept.
        const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
        const QByteArray bytes = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
                                         : resource.uncompressedData();
        // A sound that does not parse is left out and so passes in silence.
        if (std::optional<WaveSound> wave = parseWave(bytes)) {
            const QByteArray pcm = inPlace ? QByteArray::fromRawData(wave->pcm.data(), wave->pcm.size()) : wave->pcm.toByteArray();
            sounds.push_back({name, pcm});
        }
    }
    return SoundBank(std::move(sounds));
}

} // namespace assets
