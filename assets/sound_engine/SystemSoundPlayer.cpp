// The sound worker: one thread per spell of sounds, which opens an output, plays each new sound on it and closes it after a linger.
#include "assets/sound_engine/SystemSoundPlayer.h"

#include "assets/sound_engine/SoundOutput.h"
#include "assets/sound_engine/SoundVoice.h"
#include "assets/WaveFile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <optional>
#include <pthread.h>
#include <thread>
#include <vector>

namespace assets {

namespace {

using Clock = std::chrono::steady_clock;

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

} // namespace

struct SystemSoundPlayer::Shared {
    Shared(SoundStreamIdentity identity, SoundOutputChoice outputs, SoundTiming timing)
        : identity(std::move(identity))
        , outputs(std::move(outputs))
        , timing(timing)
    {
    }

    bool superseded(uint32_t request) const
    {
        return stopping.load(std::memory_order_acquire) || latest.load(std::memory_order_acquire) != request;
    }

    // Waits until `request` is superseded, the player is going, or the time has passed.
    void waitUnlessSuperseded(uint32_t request, std::chrono::microseconds time)
    {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, time, [&] { return superseded(request); });
    }

    std::unique_ptr<SoundOutput> openOutput() const
    {
        std::unique_ptr<SoundOutput> output;
        if (outputs.soundServer)
            output = openPulseOutput(identity);
        if (!output && !outputs.alsaDevice.isEmpty())
            output = openAlsaOutput(outputs.alsaDevice);
        return output;
    }

    const SoundStreamIdentity identity;
    const SoundOutputChoice outputs;
    const SoundTiming timing;
    SoundBank bank; // loaded before the first worker starts, then never changed

    std::mutex mutex;
    std::condition_variable wake;
    // Guarded by mutex.
    uint32_t request = 0; // the number of the last accepted play(), mirrored in latest
    uint32_t taken = 0;   // the last request a worker has started to play
    int index = -1;       // the sound of that request
    bool running = false; // a worker holds an output or is opening one
    int threads = 0;      // workers alive, those still closing their output too
    bool failed = false;
    Clock::time_point failedAt;

    std::atomic<uint32_t> latest{0};
    std::atomic<bool> stopping{false};
    std::atomic<uint32_t> delivered{0};
    std::atomic<int64_t> deliveredAtNs{0};
};

SystemSoundPlayer::SystemSoundPlayer(SoundStreamIdentity identity, SoundOutputChoice outputs, SoundTiming timing,
                                     std::function<SoundBank()> loadSounds)
    : m_shared(std::make_shared<Shared>(std::move(identity), std::move(outputs), timing))
    , m_loadSounds(std::move(loadSounds))
{
}

void SystemSoundPlayer::loadBank()
{
    std::call_once(m_soundsLoaded, [this] {
        m_shared->bank = m_loadSounds();
        m_loadSounds = {};
    });
}

SystemSoundPlayer::~SystemSoundPlayer()
{
    Shared &shared = *m_shared;
    std::unique_lock lock(shared.mutex);
    shared.stopping.store(true, std::memory_order_release);
    shared.wake.notify_all();
    // A worker that is still waiting for a server that does not answer holds the shared part alone.
    shared.wake.wait_for(lock, kStopPatience, [&] { return shared.threads == 0; });
}

uint32_t SystemSoundPlayer::lastRequest() const
{
    return m_shared->latest.load(std::memory_order_acquire);
}

uint32_t SystemSoundPlayer::takenRequest() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->taken;
}

uint32_t SystemSoundPlayer::deliveredRequest() const
{
    return m_shared->delivered.load(std::memory_order_acquire);
}

int64_t SystemSoundPlayer::deliveredAtNs() const
{
    return m_shared->deliveredAtNs.load(std::memory_order_acquire);
}

bool SystemSoundPlayer::active() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->running;
}

bool SystemSoundPlayer::retryPauseOver() const
{
    return !m_shared->failed || Clock::now() - m_shared->failedAt >= m_shared->timing.retryPause;
}

void SystemSoundPlayer::play(const QString &name)
{
    loadBank();
    Shared &shared = *m_shared;
    const int index = shared.bank.find(name);
    if (index < 0)
        return;
    std::lock_guard lock(shared.mutex);
    if (shared.stopping.load(std::memory_order_relaxed))
        return;
    if (!shared.running && !retryPauseOver())
        return;
    ++shared.request;
    shared.index = index;
    shared.latest.store(shared.request, std::memory_order_release);
    if (shared.running)
        shared.wake.notify_all();
    else
        startWorker();
}

void SystemSoundPlayer::prepare()
{
    loadBank();
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->stopping.load(std::memory_order_relaxed) || m_shared->running || !retryPauseOver())
        return;
    startWorker();
}

void SystemSoundPlayer::startWorker()
{
    // Detached: the player never waits long for a worker, which keeps what it needs alive itself.
    try {
        std::thread([shared = m_shared] { run(shared); }).detach();
        m_shared->running = true;
        ++m_shared->threads;
    } catch (const std::system_error &) {
        // No thread to be had: the sound passes in silence.
    }
}

void SystemSoundPlayer::run(const std::shared_ptr<Shared> &sharedPart)
{
    Shared &shared = *sharedPart;
    pthread_setname_np(pthread_self(), "mirelo-sound");
    std::unique_ptr<SoundOutput> output = shared.openOutput();
    std::unique_lock lock(shared.mutex);
    shared.failed = !output;
    if (!output)
        shared.failedAt = Clock::now();
    if (output) {
        SoundVoice voice(shared.bank);
        PlayOutcome outcome = PlayOutcome::Superseded;
        bool replaced = false; // the output broke once and was opened again
        bool replay = false;   // the sound it broke under starts again on the new one
        while (outcome == PlayOutcome::Superseded && !shared.stopping.load(std::memory_order_relaxed)) {
            // Readying alone opens the output with nothing new to play: the voice stays silent.
            if (shared.taken != shared.request || replay) {
                shared.taken = shared.request;
                voice.start(shared.index);
                replay = false;
            }
            const uint32_t request = shared.taken;
            lock.unlock();
            outcome = playOut(shared, *output, voice, request);
            lock.lock();
            // A sound that came just as the linger passed still finds the output open.
            if (outcome == PlayOutcome::Lingered && shared.request != request)
                outcome = PlayOutcome::Superseded;
            // A stream that broke under a sound (the server restarted, or ended the stream) is
            // replaced at once for that sound; one that broke in the silence after it, or a second
            // failure, ends the worker, and the next sound starts another.
            if (outcome == PlayOutcome::Failed && voice.current() >= 0 && !replaced && !shared.stopping.load(std::memory_order_relaxed)) {
                replaced = true;
                lock.unlock();
                output.reset();
                output = shared.openOutput();
                lock.lock();
                // The server may be starting again: the next sound tries it at once, and only
                // a failure then pauses the tries.
                if (!output)
                    break;
                replay = true;
                outcome = PlayOutcome::Superseded;
            }
        }
    }
    shared.running = false;
    lock.unlock();
    // The next worker may open its output while this one closes.
    output.reset();
    lock.lock();
    --shared.threads;
    shared.wake.notify_all();
}

SystemSoundPlayer::PlayOutcome SystemSoundPlayer::playOut(Shared &shared, SoundOutput &output, SoundVoice &voice, uint32_t request)
{
    const bool sounding = voice.current() >= 0;
    // Whatever still sounds of the sound before is cut off.
    if (sounding && !output.begin(shared.bank.at(voice.current()).name))
        return PlayOutcome::Failed;
    // Where making the stream ready again is slow, it is fed silence through the linger.
    const bool feedSilence = sounding && output.keepsRunning();
    const long period = output.periodFrames();
    std::vector<int16_t> chunk(size_t(period) * kSoundChannels);
    bool first = true;
    Clock::time_point lastTaken = Clock::now(); // when the output last took frames
    bool full = false;    // the output has been full once
    bool playing = false; // and has taken frames since: it plays
    std::optional<Clock::time_point> lingerEnd;
    while (!shared.superseded(request)) {
        if (voice.current() < 0 && !lingerEnd) {
            if (sounding && !feedSilence) {
                // A sound shorter than the start threshold has not started the stream yet.
                output.start();
                shared.waitUnlessSuperseded(request, std::min<std::chrono::microseconds>(output.queuedTime(), kWriteTimeout));
                if (shared.superseded(request))
                    break;
                output.stop();
            }
            lingerEnd = Clock::now() + shared.timing.linger;
        }
        if (lingerEnd) {
            const auto now = Clock::now();
            if (now >= *lingerEnd)
                return PlayOutcome::Lingered;
            if (!feedSilence) {
                shared.waitUnlessSuperseded(request, std::chrono::duration_cast<std::chrono::microseconds>(*lingerEnd - now));
                continue;
            }
        }
        const long room = output.room();
        if (room < 0)
            return PlayOutcome::Failed;
        const long frames = voice.current() < 0 ? period : long(std::min<qsizetype>(period, voice.remaining()));
        if (room < frames) {
            // A server that has stopped, or hangs, never makes room again.
            if (Clock::now() - lastTaken > (playing ? kWriteTimeout : kStartTimeout))
                return PlayOutcome::Failed;
            full = true;
            // The buffer is full: wait for a period to sound, or for the next request.
            output.start();
            shared.waitUnlessSuperseded(request, framesToTime(frames - room));
            continue;
        }
        voice.render(chunk.data(), int(frames));
        if (!output.write(chunk.data(), frames))
            return PlayOutcome::Failed;
        lastTaken = Clock::now();
        playing = full;
        if (first) {
            first = false;
            shared.deliveredAtNs.store(steadyNowNs(), std::memory_order_release);
            shared.delivered.store(request, std::memory_order_release);
        }
    }
    return PlayOutcome::Superseded;
}

std::unique_ptr<SoundPlayer> createSystemSoundPlayer(SoundStreamIdentity identity, SoundTiming timing)
{
    return std::make_unique<SystemSoundPlayer>(std::move(identity), SoundOutputChoice{}, timing);
}

} // namespace assets
