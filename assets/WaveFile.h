// Reading and writing the one WAV form the game's sounds use: PCM, 2 channels, 44100 Hz, 16 bits.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <cstdint>
#include <optional>
#include <vector>

namespace assets {

inline constexpr int kSoundChannels = 2;
inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundBits = 16;
inline constexpr int kSoundFrameBytes = kSoundChannels * kSoundBits / 8;

struct WaveSound {
    // The data chunk itself, inside the parsed bytes: little-endian left/right samples.
    QByteArrayView pcm;
    qsizetype frames() const { return pcm.size() / kSoundFrameBytes; }
    int16_t sample(qsizetype index) const { return qFromLittleEndian<int16_t>(pcm.data() + 2 * index); }
};

// Walks the RIFF chunks; anything other than 16-bit stereo PCM at 44100 Hz, or a short or
// malformed file, gives nullopt. Nothing is copied: the result points into `bytes`.
std::optional<WaveSound> parseWave(QByteArrayView bytes);

// A plain 44-byte-header RIFF WAVE file of the samples.
QByteArray encodeWave(const std::vector<int16_t> &interleavedStereo);

} // namespace assets
