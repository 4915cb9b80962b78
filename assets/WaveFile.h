// Reading and writing the one WAV form the game's sounds use: PCM, 2 channels, 44100 Hz, 16 bits.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace assets {

inline constexpr int kSoundChannels = 2;
inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundBits = 16;

struct WaveSound {
    // Interleaved left/right samples; size() is twice the frame count.
    std::vector<int16_t> samples;
    qsizetype frames() const { return qsizetype(samples.size()) / kSoundChannels; }
};

// Walks the RIFF chunks; anything other than 16-bit stereo PCM at 44100 Hz, or a short or
// malformed file, gives nullopt.
std::optional<WaveSound> parseWave(QByteArrayView bytes);

// A plain 44-byte-header RIFF WAVE file of the samples.
QByteArray encodeWave(const std::vector<int16_t> &interleavedStereo);

} // namespace assets
