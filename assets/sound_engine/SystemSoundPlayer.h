// The system backend of the sound seam: a worker thread that holds an output only while a sound plays and a moment after.
#pragma once

#include "assets/Sounds.h"

#include <QByteArray>
#include <QByteArrayList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace assets {

class SoundOutput;
class SoundVoice;

// Where the worker looks for an output, in this order.
struct SoundOutputChoice {
    // The sound server over its own protocol: PulseAudio, or PipeWire's pulse service.
    bool soundServer = true;
    // Then this ALSA PCM; "default" follows the machine's configuration, which leads to the card,
    // or to PipeWire through its ALSA plugin.
    QByteArray alsaDevice = QByteArrayLiteral("default");
};

// How long the player holds an output it does not use, and how long it leaves one alone that failed.
struct SoundTiming {
    // The output stays open this long after the last sound has ended.
    std::chrono::milliseconds linger{1500};
    // After a failed open, sounds pass in silence for this long before the outputs are tried again.
    std::chrono::milliseconds retryPause{10000};
};

class SystemSoundPlayer final : public SoundPlayer
{
public:
    // The sounds are loaded at the first sound or readying, not at start: reading the five headers
    // brings the pages around them in, half a megabyte of samples that a game which is never
    // clicked never plays.
    explicit SystemSoundPlayer(SoundStreamIdentity identity, SoundOutputChoice outputs = {}, SoundTiming timing = {},
                               std::function<SoundBank()> loadSounds = embeddedSounds);
    // Waits for the worker a moment at most: one stuck on a sound server that does not answer is
    // left to end on its own, or with the process.
    ~SystemSoundPlayer() override;
    SystemSoundPlayer(const SystemSoundPlayer &) = delete;
    SystemSoundPlayer &operator=(const SystemSoundPlayer &) = delete;

    // Never waits for the output: the first sound starts a worker thread that opens it.
    void play(const QString &name) override;
    // Opens the output ahead of a sound that may come, and lets it go after the linger when none
    // does. Opening takes tens of milliseconds on some sound servers (PipeWire's most of all).
    void prepare() override;

    // How long the destructor waits for a worker closing its output.
    static constexpr std::chrono::milliseconds kStopPatience{250};

    // For tests and measuring: the number of the last accepted play(), the number of the last
    // request whose first frames the output has taken, and the steady-clock time (ns) it did.
    uint32_t lastRequest() const;
    // The last request a worker has started to play: from then on it writes to its output.
    uint32_t takenRequest() const;
    uint32_t deliveredRequest() const;
    int64_t deliveredAtNs() const;
    // True while a worker holds an output or is opening one.
    bool active() const;

private:
    // What became of a sound handed to the output.
    enum class PlayOutcome {
        Superseded, // a new sound came, or the player is going: the output is still good
        Lingered,   // it ended and the linger after it passed with no new sound: the output may go
        Failed,     // the output failed or stopped taking frames: it is dropped
    };

    struct Shared;

    // Both with the shared lock held.
    bool retryPauseOver() const;
    void startWorker();
    static void run(const std::shared_ptr<Shared> &shared);
    static PlayOutcome playOut(Shared &shared, SoundOutput &output, SoundVoice &voice, uint32_t request);

    // Loads the sounds on the first call; from then on the bank never changes, so the workers,
    // each started after that call, read it without the lock.
    void loadBank();

    // What the worker threads share with the player; it outlives the player while a worker lives.
    const std::shared_ptr<Shared> m_shared;
    std::function<SoundBank()> m_loadSounds;
    std::once_flag m_soundsLoaded;
};

// The player over the machine's audio output: the sound server (PulseAudio, or PipeWire's pulse
// service) over its own protocol, else ALSA. Creating it costs nothing: the output is opened at the
// first sound and closed again soon after the last, and where there is none it stays silent.
std::unique_ptr<SoundPlayer> createSystemSoundPlayer(SoundStreamIdentity identity, SoundTiming timing = {});

// PipeWire's ALSA plugin takes a stream's properties from its configuration files and from the
// PIPEWIRE_ALSA variable, which it reads as it opens; its ALSA fields give only the role. This sets
// the variable for the identity, unless the user has set it, and answers the names it set, which
// programs the game starts should not inherit. It writes the environment, so it is called before
// any thread starts, never after.
QByteArrayList nameAlsaStreams(const SoundStreamIdentity &identity);

} // namespace assets
