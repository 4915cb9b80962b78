// The sound worker: one thread per spell of sounds, which opens an output, plays each new sound on it and closes it after a linger.
#include "assets/sound/SystemSoundPlayer.h"

#include "assets/sound/SoundOutput.h"
#include "assets/WaveFile.h"

#include <algorithm>
#include <pthread.h>
#include <vector>

namespace assets {

namespace {

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

SystemSoundPlayer::SystemSoundPlayer(SoundStreamIdentity identity, SoundOutputChoice outputs, std::function<SoundBank()> loadSounds)
    : m_identity(std::move(identity))
    , m_outputs(std::move(outputs))
    , m_loadSounds(std::move(loadSounds))
{
}

const SoundBank &SystemSoundPlayer::bank()
{
    std::call_once(m_soundsLoaded, [this] {
        m_bank = m_loadSounds();
        m_loadSounds = {};
    });
    return m_bank;
}

SystemSoundPlayer::~SystemSoundPlayer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping.store(true, std::memory_order_release);
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    if (m_retired.joinable())
        m_retired.join();
}

bool SystemSoundPlayer::active() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void SystemSoundPlayer::play(const QString &name)
{
    const int index = bank().find(name);
    if (index < 0)
        return;
    std::lock_guard lock(m_mutex);
    if (m_stopping.load(std::memory_order_relaxed))
        return;
    if (!m_running && m_failed && std::chrono::steady_clock::now() - m_failedAt < kRetryPause)
        return;
    ++m_request;
    m_index = index;
    m_latest.store(m_request, std::memory_order_release);
    if (m_running)
        m_wake.notify_one();
    else
        startWorker(m_request - 1);
}

void SystemSoundPlayer::prepare()
{
    std::lock_guard lock(m_mutex);
    if (m_stopping.load(std::memory_order_relaxed) || m_running)
        return;
    if (m_failed && std::chrono::steady_clock::now() - m_failedAt < kRetryPause)
        return;
    startWorker(m_request);
}

void SystemSoundPlayer::startWorker(uint32_t seen)
{
    bank(); // loaded before any worker reads it
    // The worker before this one has given up the lock for good; the one before it is long gone.
    if (m_retired.joinable())
        m_retired.join();
    m_retired = std::move(m_worker);
    try {
        m_worker = std::thread([this, seen] { run(seen); });
        m_running = true;
    } catch (const std::system_error &) {
        // No thread to be had: the sound passes in silence.
    }
}

bool SystemSoundPlayer::superseded(uint32_t request) const
{
    return m_stopping.load(std::memory_order_acquire) || m_latest.load(std::memory_order_acquire) != request;
}

void SystemSoundPlayer::waitUnlessSuperseded(uint32_t request, std::chrono::microseconds time)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, time, [&] { return superseded(request); });
}

std::unique_ptr<SoundOutput> SystemSoundPlayer::openOutput() const
{
    std::unique_ptr<SoundOutput> output;
    if (m_outputs.soundServer)
        output = openPulseOutput(m_identity);
    if (!output && !m_outputs.alsaDevice.isEmpty())
        output = openAlsaOutput(m_outputs.alsaDevice, m_identity);
    return output;
}

void SystemSoundPlayer::run(uint32_t seen)
{
    pthread_setname_np(pthread_self(), "mirelo-sound");
    std::unique_ptr<SoundOutput> output = openOutput();
    std::unique_lock lock(m_mutex);
    if (!output) {
        m_failed = true;
        m_failedAt = std::chrono::steady_clock::now();
        m_running = false;
        return;
    }
    m_failed = false;
    SoundVoice voice(m_bank);
    while (!m_stopping.load(std::memory_order_relaxed)) {
        if (m_request == seen) {
            // Nothing new: keep the output a moment for the next sound, then let it go.
            if (!m_wake.wait_for(lock, kLinger, [&] { return m_stopping.load(std::memory_order_relaxed) || m_request != seen; }))
                break;
            continue;
        }
        seen = m_request;
        voice.start(m_index);
        lock.unlock();
        const bool lingered = playOut(*output, voice, seen);
        lock.lock();
        if (lingered && m_request == seen)
            break;
    }
    m_running = false;
    lock.unlock();
    output.reset();
}

bool SystemSoundPlayer::playOut(SoundOutput &output, SoundVoice &voice, uint32_t request)
{
    // Whatever still sounds of the sound before is cut off.
    if (!output.begin(m_bank.at(voice.current()).name))
        return false;
    const long period = output.periodFrames();
    std::vector<int16_t> chunk(size_t(period) * kSoundChannels);
    bool first = true;
    std::chrono::steady_clock::time_point silentSince{};
    while (!superseded(request)) {
        if (voice.current() < 0) {
            if (!output.keepsRunning())
                break;
            const auto now = std::chrono::steady_clock::now();
            if (silentSince == std::chrono::steady_clock::time_point{})
                silentSince = now;
            else if (now - silentSince >= kLinger)
                return true;
        }
        const long room = output.room();
        if (room < 0)
            return false;
        const long frames = voice.current() < 0 ? period : long(std::min<qsizetype>(period, voice.remaining()));
        if (room < frames) {
            // The buffer is full: wait for a period to sound, or for the next request.
            output.start();
            waitUnlessSuperseded(request, framesToTime(frames - room));
            continue;
        }
        voice.render(chunk.data(), int(frames));
        if (!output.write(chunk.data(), frames))
            return false;
        if (first) {
            first = false;
            m_deliveredAtNs.store(steadyNowNs(), std::memory_order_release);
            m_delivered.store(request, std::memory_order_release);
        }
    }
    if (superseded(request))
        return false;
    // A sound shorter than the start threshold has not started the stream yet.
    output.start();
    waitUnlessSuperseded(request, output.queuedTime());
    if (!superseded(request))
        output.stop();
    return false;
}

} // namespace assets
