// Single-voice playback state, free of any audio device so that tests can drive it.
#include "assets/SoundVoice.h"

#include <algorithm>
#include <cstring>

namespace assets {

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

SoundVoice::SoundVoice(const SoundBank &bank)
    : m_bank(bank)
{
}

// A valid index replaces whatever was playing, from its first frame. One outside the bank is
// ignored, so the current sound plays on.
void SoundVoice::start(int index)
{
    if (index < 0 || index >= m_bank.size())
        return;
    m_current = index;
    m_position = 0;
}

// Fills all `frames` stereo frames: first what is left of the sound, then silence. With 512 asked
// for and 200 left, 200 are copied and 312 zeroed.
void SoundVoice::render(int16_t *out, int frames)
{
    int written = 0;
    if (m_current >= 0) {
        const std::vector<int16_t> &samples = m_bank.at(m_current).samples;
        // Positions count frames of two samples, hence the factor 2 when indexing.
        const qsizetype total = qsizetype(samples.size()) / 2;
        const qsizetype count = std::min<qsizetype>(frames, total - m_position);
        std::memcpy(out, samples.data() + 2 * m_position, size_t(count) * 2 * sizeof(int16_t));
        m_position += count;
        written = int(count);
        // The call that copies the last frame also ends the voice, so the next one writes only
        // silence.
        if (m_position >= total) {
            m_current = -1;
            m_position = 0;
        }
    }
    std::memset(out + 2 * written, 0, size_t(frames - written) * 2 * sizeof(int16_t));
}

} // namespace assets
