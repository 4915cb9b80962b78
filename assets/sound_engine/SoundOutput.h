// One open audio stream of the sound worker, fed period by period: the seam between the worker and ALSA or PulseAudio.
#pragma once

#include "assets/Sounds.h"
#include "assets/WaveFile.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

namespace assets {

// What the mixer lists the stream under; a game's sounds are a game's.
inline constexpr char kSoundMediaRole[] = "game";

// About 10 ms handed over at a time and 40 ms held by the output: a new sound waits at most for the
// frames already handed over, and the worker wakes some hundred times a second only while a sound plays.
inline constexpr long kSoundPeriodFrames = kSoundRate / 100;
inline constexpr long kSoundBufferFrames = 4 * kSoundPeriodFrames;

// How long the sound server may take to accept the game as a client and make its stream, and to
// take the next frames once the stream is full. Past either the server is given up on until a later
// sound: a server that is stopped or hangs costs a second of silence, never the game.
inline constexpr std::chrono::milliseconds kConnectTimeout{1000};
inline constexpr std::chrono::milliseconds kWriteTimeout{1000};
// Before the stream has taken its first frames beyond the first buffer: a sink that wakes from
// suspension may take two seconds for them (PulseAudio's null sink does).
inline constexpr std::chrono::milliseconds kStartTimeout{3000};

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // The frames handed over in one write.
    virtual long periodFrames() const = 0;
    // True when the stream is kept running between sounds, fed silence until the linger ends:
    // where making it ready again is slow.
    virtual bool keepsRunning() const = 0;
    // Readies the stream for a new sound of that name, dropping whatever of the one before is
    // still queued. False when the stream has failed.
    virtual bool begin(const QString &soundName) = 0;
    // The frames that can be written without waiting, or -1 when the stream has failed.
    virtual long room() = 0;
    virtual bool write(const int16_t *frames, long count) = 0;
    // Starts playing what is queued, even less than the stream waits for.
    virtual void start() = 0;
    // How long what is queued still sounds.
    virtual std::chrono::microseconds queuedTime() = 0;
    // Called once a sound has played out: the stream stops, so that the server and the card may rest.
    virtual void stop() = 0;
};

// Null when there is no such output, or when it did not answer within kConnectTimeout; both say
// nothing on stderr.
// The sound server over its own protocol: PulseAudio, or PipeWire's pulse service.
std::unique_ptr<SoundOutput> openPulseOutput(const SoundStreamIdentity &identity);
// An ALSA device; through PipeWire's ALSA plugin the stream carries the identity that
// nameAlsaStreams gave.
std::unique_ptr<SoundOutput> openAlsaOutput(const QByteArray &device);

// The time that many frames of the sounds' rate last.
constexpr std::chrono::microseconds framesToTime(long frames)
{
    return std::chrono::microseconds(int64_t(frames) * 1000000 / kSoundRate);
}

} // namespace assets
