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

// Null when there is no such output; both say nothing on stderr.
// The sound server over its own protocol: PulseAudio, or PipeWire's pulse service.
std::unique_ptr<SoundOutput> openPulseOutput(const SoundStreamIdentity &identity);
// An ALSA device; through PipeWire's ALSA plugin the stream carries the identity too.
std::unique_ptr<SoundOutput> openAlsaOutput(const QByteArray &device, const SoundStreamIdentity &identity);

// The time that many frames of the sounds' rate last.
inline std::chrono::microseconds framesToTime(long frames)
{
    return std::chrono::microseconds(int64_t(frames) * 1000000 / kSoundRate);
}

} // namespace assets
