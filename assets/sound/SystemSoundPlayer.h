// The system backend of the sound seam: a worker thread that holds an output only while a sound plays and a moment after.
#pragma once

#include "assets/Sounds.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace assets {

class SoundOutput;

// Where the worker looks for an output, in this order.
struct SoundOutputChoice {
    // The sound server over its own protocol: PulseAudio, or PipeWire's pulse service.
    bool soundServer = true;
    // Then this ALSA PCM; "default" follows the machine's configuration, which leads to the card,
    // or to PipeWire through its ALSA plugin.
    QByteArray alsaDevice = QByteArrayLiteral("default");
};

class SystemSoundPlayer final : public SoundPlayer
{
public:
    // The sounds are loaded at the first sound or readying, not at start: reading the five headers
    // brings the pages around them in, half a megabyte of samples that a game which is never
    // clicked never plays.
    explicit SystemSoundPlayer(SoundStreamIdentity identity, SoundOutputChoice outputs = {},
                               std::function<SoundBank()> loadSounds = embeddedSounds);
    ~SystemSoundPlayer() override;
    SystemSoundPlayer(const SystemSoundPlayer &) = delete;
    SystemSoundPlayer &operator=(const SystemSoundPlayer &) = delete;

    // Never waits for the output: the first sound starts a worker thread that opens it.
    void play(const QString &name) override;
    // Opens the output ahead of a sound that may come, and lets it go after the linger when none
    // does. Opening takes tens of milliseconds on some sound servers (PipeWire's most of all).
    void prepare() override;

    // How long the output stays open after the last sound has ended.
    static constexpr std::chrono::milliseconds kLinger{1500};
    // After a failed open, sounds pass in silence for this long before the outputs are tried again.
    static constexpr std::chrono::seconds kRetryPause{10};

    // For tests and measuring: the number of the last accepted play(), the number of the last
    // request whose first frames the output has taken, and the steady-clock time (ns) it did.
    uint32_t lastRequest() const { return m_latest.load(std::memory_order_acquire); }
    uint32_t deliveredRequest() const { return m_delivered.load(std::memory_order_acquire); }
    int64_t deliveredAtNs() const { return m_deliveredAtNs.load(std::memory_order_acquire); }
    // True while a worker thread lives, that is while an output is open or being opened.
    bool active() const;

private:
    void startWorker(uint32_t seen);
    void run(uint32_t seen);
    std::unique_ptr<SoundOutput> openOutput() const;
    // True when it has already held the output through the linger after the sound.
    bool playOut(SoundOutput &output, SoundVoice &voice, uint32_t request);
    // Waits until `request` is superseded, the player is being destroyed, or the time has passed.
    void waitUnlessSuperseded(uint32_t request, std::chrono::microseconds time);
    bool superseded(uint32_t request) const;

    // Loads the sounds on the first call; from then on the bank never changes, so the workers,
    // each started after that call, read it without the lock.
    const SoundBank &bank();

    const SoundStreamIdentity m_identity;
    const SoundOutputChoice m_outputs;
    std::function<SoundBank()> m_loadSounds;
    std::once_flag m_soundsLoaded;
    SoundBank m_bank;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    uint32_t m_request = 0; // guarded by m_mutex, mirrored in m_latest
    int m_index = -1;
    bool m_running = false;
    bool m_failed = false;
    std::chrono::steady_clock::time_point m_failedAt;
    std::thread m_worker;
    std::thread m_retired; // the worker before, finished or closing its output

    std::atomic<uint32_t> m_latest{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<uint32_t> m_delivered{0};
    std::atomic<int64_t> m_deliveredAtNs{0};
};

} // namespace assets
