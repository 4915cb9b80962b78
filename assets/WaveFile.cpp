// RIFF WAVE parsing and writing for the game's 16-bit stereo PCM sounds.
#include "assets/WaveFile.h"

#include <QtEndian>

namespace assets {

namespace {

// Does no bounds check: the caller makes sure that four bytes exist at `at`.
uint32_t readLe32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(bytes.data() + at);
}

uint16_t readLe16(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<uint16_t>(bytes.data() + at);
}

void appendLe32(QByteArray &out, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

void appendLe16(QByteArray &out, uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

} // namespace

// Takes the first data chunk, which must come after a valid fmt chunk; chunks with other ids are
// skipped.
std::optional<WaveSound> parseWave(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.first(4) != QByteArrayView("RIFF") || bytes.sliced(8, 4) != QByteArrayView("WAVE"))
        return std::nullopt;
    bool formatOk = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArrayView id = bytes.sliced(at, 4);
        // 64 bits hold any unsigned 32-bit length without it turning negative.
        const qint64 length = readLe32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Every later read and slice of the chunk's body relies on this bound.
        if (length > bytes.size() - body)
            return std::nullopt;
        if (id == QByteArrayView("fmt ")) {
            // The fields checked below fill 16 bytes; a longer chunk passes and its extra bytes
            // are ignored.
            if (length < 16)
                return std::nullopt;
            // The derived fields must agree too: 44100 * 2 * 16 / 8 = 176400 bytes a second and 4
            // bytes a frame.
            formatOk = readLe16(bytes, body) == 1 && readLe16(bytes, body + 2) == kSoundChannels
                && readLe32(bytes, body + 4) == kSoundRate
                && readLe32(bytes, body + 8) == kSoundRate * kSoundChannels * kSoundBits / 8
                && readLe16(bytes, body + 12) == kSoundChannels * kSoundBits / 8
                && readLe16(bytes, body + 14) == kSoundBits;
            if (!formatOk)
                return std::nullopt;
        } else if (id == QByteArrayView("data")) {
            // Only whole 4-byte frames are accepted; an empty data chunk passes as a sound of no
            // frames.
            if (!formatOk || length % 4 != 0)
                return std::nullopt;
            return WaveSound{bytes.sliced(body, qsizetype(length))};
        }
        // Chunks are padded to an even length.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

QByteArray encodeWave(const std::vector<int16_t> &interleavedStereo)
{
    const auto dataBytes = uint32_t(interleavedStereo.size() * 2);
    QByteArray out;
    out.reserve(44 + qsizetype(dataBytes));
    out.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36 plus the data. Two samples give
    // 4 data bytes, a size of 40 and a 48-byte file.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    appendLe32(out, 16);
    appendLe16(out, 1);
    appendLe16(out, kSoundChannels);
    appendLe32(out, kSoundRate);
    appendLe32(out, kSoundRate * kSoundChannels * kSoundBits / 8);
    appendLe16(out, kSoundChannels * kSoundBits / 8);
    appendLe16(out, kSoundBits);
    out.append("data");
    appendLe32(out, dataBytes);
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (int16_t sample : interleavedStereo)
        appendLe16(out, uint16_t(sample));
    return out;
}

} // namespace assets
