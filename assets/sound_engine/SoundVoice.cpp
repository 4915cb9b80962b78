// Single-voice playback state, free of any audio device so that tests can drive it.
#include "assets/sound_engine/SoundVoice.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace assets {

SoundVoice::SoundVoice(const SoundBank &bank)
    : m_bank(bank)
{
}

void SoundVoice::start(int index)
{
    if (index < 0 || index >= m_bank.size())
        return;
    m_current = index;
    m_position = 0;
}

qsizetype SoundVoice::remaining() const
{
    return m_current < 0 ? 0 : m_bank.at(m_current).frames() - m_position;
}

void SoundVoice::render(int16_t *out, int frames)
{
    int written = 0;
    if (m_current >= 0) {
        const NamedSound &sound = m_bank.at(m_current);
        const qsizetype total = sound.frames();
        const qsizetype count = std::min<qsizetype>(frames, total - m_position);
        const char *from = sound.pcm.constData() + kSoundFrameBytes * m_position;
        // The bytes may sit unaligned in the program's resource data, hence the copy by bytes.
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
            std::memcpy(out, from, size_t(count) * kSoundFrameBytes);
        else
            for (qsizetype i = 0; i < kSoundChannels * count; ++i)
                out[i] = qFromLittleEndian<int16_t>(from + qsizetype(sizeof(int16_t)) * i);
        m_position += count;
        written = int(count);
        if (m_position >= total) {
            m_current = -1;
            m_position = 0;
        }
    }
    std::memset(out + kSoundChannels * written, 0, size_t(frames - written) * kSoundFrameBytes);
}

} // namespace assets
