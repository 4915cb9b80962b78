// The SDL2 audio backend of the sound seam: one device, one voice, fed from SDL's callback.
#pragma once

#include "assets/Sounds.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace assets {

class SdlSoundPlayer final : public SoundPlayer
{
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer &) = delete;
    SdlSoundPlayer &operator=(const SdlSoundPlayer &) = delete;

    // Never blocks. Before the device is open the request is dropped, not kept for later.
    void play(const QString &name) override;

    // Waits up to timeoutMs for the opening thread to finish; true when a device is open.
    bool waitUntilOpen(int timeoutMs);

    // For measuring latency: the number of the last accepted play(), and the steady-clock time
    // (ns) at which the callback last handed the first frames of a new request to SDL.
    uint32_t lastRequest() const { return m_request.load(std::memory_order_acquire) >> 8; }
    uint32_t deliveredRequest() const { return m_delivered.load(std::memory_order_acquire); }
    int64_t deliveredAtNs() const { return m_deliveredAtNs.load(std::memory_order_acquire); }

private:
    struct Sdl;
    void open();
    void finishOpening();
    static void feed(void *self, uint8_t *stream, int length);

    SoundBank m_bank;
    SoundVoice m_voice{m_bank};
    // Request number (high 24 bits) and sound index (low 8 bits), written by play() only.
    std::atomic<uint32_t> m_request{0};
    uint32_t m_seenRequest = 0; // callback thread only
    std::atomic<uint32_t> m_delivered{0};
    std::atomic<int64_t> m_deliveredAtNs{0};
    std::atomic<bool> m_ready{false};
    std::unique_ptr<Sdl> m_sdl;
    uint32_t m_device = 0;
    bool m_audioInitialised = false;

    std::mutex m_settleMutex;
    std::condition_variable m_settled;
    bool m_done = false;
    std::thread m_opener;
};

} // namespace assets
