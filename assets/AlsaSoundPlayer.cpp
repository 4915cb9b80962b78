// ALSA output for the game's sounds: opened at a sound, closed after a short linger, silent without a device.
#include "assets/AlsaSoundPlayer.h"

#include "assets/WaveFile.h"

#include <QCoreApplication>
#include <QEvent>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <dlfcn.h>
#include <pthread.h>
#include <vector>

namespace assets {

namespace {

// About 10 ms periods in a 40 ms buffer: a new sound waits at most for the frames already
// handed over, and the worker wakes some hundred times a second only while a sound plays.
constexpr unsigned kBufferMicroseconds = 40000;

// ALSA prints its configuration errors to stderr when there is no card; a game has no use for them.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

// The part of ALSA's library the player calls. It is loaded by the first worker, with the device,
// not at start: a game that never sounds does not map it, and start-up does not relocate it.
#define MIRELO_ALSA_FUNCTIONS(X)                                                                     \
    X(snd_lib_error_set_handler) X(snd_pcm_open) X(snd_pcm_close) X(snd_pcm_set_params)               \
    X(snd_pcm_get_params) X(snd_pcm_sw_params_sizeof) X(snd_pcm_sw_params_current)                    \
    X(snd_pcm_sw_params_set_start_threshold) X(snd_pcm_sw_params) X(snd_pcm_state) X(snd_pcm_avail)   \
    X(snd_pcm_drop) X(snd_pcm_prepare) X(snd_pcm_recover) X(snd_pcm_start) X(snd_pcm_writei)          \
    X(snd_pcm_delay)

struct AlsaLibrary {
#define MIRELO_ALSA_POINTER(name) decltype(&::name) name = nullptr;
    MIRELO_ALSA_FUNCTIONS(MIRELO_ALSA_POINTER)
#undef MIRELO_ALSA_POINTER
};

// Null when the library or one of its functions is missing: the sounds then pass in silence.
const AlsaLibrary *loadAlsaLibrary()
{
    void *handle = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static AlsaLibrary library;
    bool complete = true;
#define MIRELO_ALSA_RESOLVE(name)                                                                    \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                      \
    complete = complete && library.name;
    MIRELO_ALSA_FUNCTIONS(MIRELO_ALSA_RESOLVE)
#undef MIRELO_ALSA_RESOLVE
    return complete ? &library : nullptr;
}

const AlsaLibrary *alsaLibrary()
{
    static const AlsaLibrary *const library = loadAlsaLibrary();
    return library;
}

// A worker may still be closing its device while the next one opens: one at a time. ALSA's parsed
// configuration is kept between them; its plugins' libraries would stay mapped even if it were
// freed, and parsing it again would cost every first sound some milliseconds.
std::mutex &alsaMutex()
{
    static std::mutex mutex;
    return mutex;
}

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::chrono::microseconds framesToTime(snd_pcm_sframes_t frames)
{
    return std::chrono::microseconds(int64_t(frames) * 1000000 / kSoundRate);
}

} // namespace

// Null when the device cannot be opened or set up for the sounds' form.
AlsaSoundPlayer::Device AlsaSoundPlayer::openDevice(const QByteArray &name)
{
    const AlsaLibrary *alsa = alsaLibrary();
    if (!alsa)
        return {};
    std::lock_guard lock(alsaMutex());
    alsa->snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t *pcm = nullptr;
    if (alsa->snd_pcm_open(&pcm, name.constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return {};
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    std::vector<unsigned char> swStorage(alsa->snd_pcm_sw_params_sizeof());
    auto *sw = reinterpret_cast<snd_pcm_sw_params_t *>(swStorage.data());
    // ALSA converts when the hardware differs. The stream starts with its first period rather
    // than with a full buffer, so a sound is heard as soon as it is handed over.
    const auto setUp = std::chrono::steady_clock::now();
    const bool configured = alsa->snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, kSoundChannels,
                                                     kSoundRate, 1, kBufferMicroseconds) == 0;
    // Setting the parameters prepares the stream once: how long that took tells a slow server.
    const bool slow = std::chrono::steady_clock::now() - setUp > std::chrono::milliseconds(10);
    const bool ready = configured
        && alsa->snd_pcm_get_params(pcm, &buffer, &period) == 0 && period > 0
        && alsa->snd_pcm_sw_params_current(pcm, sw) == 0 && alsa->snd_pcm_sw_params_set_start_threshold(pcm, sw, period) == 0
        && alsa->snd_pcm_sw_params(pcm, sw) == 0;
    if (!ready) {
        alsa->snd_pcm_close(pcm);
        return {};
    }
    return {pcm, long(period), long(buffer), slow};
}

void AlsaSoundPlayer::closeDevice(const Device &device)
{
    std::lock_guard lock(alsaMutex());
    alsaLibrary()->snd_pcm_close(device.pcm);
}

AlsaSoundPlayer::AlsaSoundPlayer(QByteArray device, std::function<SoundBank()> loadSounds)
    : m_device(std::move(device))
    , m_loadSounds(std::move(loadSounds))
{
}

const SoundBank &AlsaSoundPlayer::bank()
{
    std::call_once(m_soundsLoaded, [this] {
        m_bank = m_loadSounds();
        m_loadSounds = {};
    });
    return m_bank;
}

AlsaSoundPlayer::~AlsaSoundPlayer()
{
    m_inputWatch.reset();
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

bool AlsaSoundPlayer::active() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void AlsaSoundPlayer::play(const QString &name)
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

void AlsaSoundPlayer::prepare()
{
    std::lock_guard lock(m_mutex);
    if (m_stopping.load(std::memory_order_relaxed) || m_running)
        return;
    if (m_failed && std::chrono::steady_clock::now() - m_failedAt < kRetryPause)
        return;
    startWorker(m_request);
}

void AlsaSoundPlayer::startWorker(uint32_t seen)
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

namespace {

// Sees every press of a mouse button or a key in the program, and readies the device with it.
class InputWatch final : public QObject
{
public:
    InputWatch(AlsaSoundPlayer *player, std::function<bool()> wanted)
        : m_player(player)
        , m_wanted(std::move(wanted))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin) && m_wanted())
            m_player->prepare();
        return false;
    }

private:
    AlsaSoundPlayer *m_player;
    std::function<bool()> m_wanted;
};

} // namespace

void AlsaSoundPlayer::prepareOnInput(std::function<bool()> wanted)
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        m_inputWatch = std::make_unique<InputWatch>(this, std::move(wanted));
        application->installEventFilter(m_inputWatch.get());
    }
}

bool AlsaSoundPlayer::superseded(uint32_t request) const
{
    return m_stopping.load(std::memory_order_acquire) || m_latest.load(std::memory_order_acquire) != request;
}

void AlsaSoundPlayer::waitUnlessSuperseded(uint32_t request, std::chrono::microseconds time)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, time, [&] { return superseded(request); });
}

void AlsaSoundPlayer::run(uint32_t seen)
{
    pthread_setname_np(pthread_self(), "mirelo-sound");
    const Device device = openDevice(m_device);
    std::unique_lock lock(m_mutex);
    if (!device.pcm) {
        m_failed = true;
        m_failedAt = std::chrono::steady_clock::now();
        m_running = false;
        return;
    }
    m_failed = false;
    SoundVoice voice(m_bank);
    while (!m_stopping.load(std::memory_order_relaxed)) {
        if (m_request == seen) {
            // Nothing new: keep the device a moment for the next sound, then let it go.
            if (!m_wake.wait_for(lock, kLinger, [&] { return m_stopping.load(std::memory_order_relaxed) || m_request != seen; }))
                break;
            continue;
        }
        seen = m_request;
        voice.start(m_index);
        lock.unlock();
        const bool lingered = playOut(device, voice, seen);
        lock.lock();
        if (lingered && m_request == seen)
            break;
    }
    m_running = false;
    lock.unlock();
    closeDevice(device);
}

bool AlsaSoundPlayer::playOut(const Device &device, SoundVoice &voice, uint32_t request)
{
    const AlsaLibrary *alsa = alsaLibrary();
    snd_pcm_t *pcm = device.pcm;
    // Whatever still sounds of the sound before is cut off at once. A stream already prepared is
    // left alone: through the PulseAudio plugin every prepare makes a new stream on the server.
    // Where that is slow, the new sound follows what is queued instead, at most one buffer.
    const snd_pcm_state_t state = alsa->snd_pcm_state(pcm);
    const bool keepRunning = device.slowPrepare && state == SND_PCM_STATE_RUNNING;
    if (!keepRunning && (state != SND_PCM_STATE_PREPARED || alsa->snd_pcm_avail(pcm) != device.bufferFrames)) {
        if (state != SND_PCM_STATE_SETUP)
            alsa->snd_pcm_drop(pcm);
        if (alsa->snd_pcm_prepare(pcm) < 0)
            return false;
    }
    const snd_pcm_sframes_t period = device.periodFrames;
    std::vector<int16_t> chunk(size_t(period) * kSoundChannels);
    bool first = true;
    std::chrono::steady_clock::time_point silentSince{};
    while (!superseded(request)) {
        if (voice.current() < 0) {
            if (!device.slowPrepare)
                break;
            const auto now = std::chrono::steady_clock::now();
            if (silentSince == std::chrono::steady_clock::time_point{})
                silentSince = now;
            else if (now - silentSince >= kLinger)
                return true;
        }
        const snd_pcm_sframes_t room = alsa->snd_pcm_avail(pcm);
        if (room < 0) {
            if (alsa->snd_pcm_recover(pcm, int(room), 1) < 0)
                return false;
            continue;
        }
        const auto frames = voice.current() < 0 ? period : snd_pcm_sframes_t(std::min<qsizetype>(period, voice.remaining()));
        if (room < frames) {
            // The buffer is full: wait for a period to sound, or for the next request.
            if (alsa->snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
                alsa->snd_pcm_start(pcm);
            waitUnlessSuperseded(request, framesToTime(frames - room));
            continue;
        }
        voice.render(chunk.data(), int(frames));
        snd_pcm_sframes_t done = 0;
        while (done < frames) {
            const snd_pcm_sframes_t written = alsa->snd_pcm_writei(pcm, chunk.data() + done * kSoundChannels, snd_pcm_uframes_t(frames - done));
            if (written >= 0) {
                done += written;
            } else if (alsa->snd_pcm_recover(pcm, int(written), 1) < 0) {
                return false;
            }
        }
        if (first) {
            first = false;
            m_deliveredAtNs.store(steadyNowNs(), std::memory_order_release);
            m_delivered.store(request, std::memory_order_release);
        }
    }
    if (superseded(request))
        return false;
    // A sound shorter than the start threshold has not started the stream yet.
    if (alsa->snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED)
        alsa->snd_pcm_start(pcm);
    snd_pcm_sframes_t delay = 0;
    if (alsa->snd_pcm_delay(pcm, &delay) == 0 && delay > 0)
        waitUnlessSuperseded(request, framesToTime(delay));
    // Stopped, the stream no longer keeps the sound server or the card awake.
    if (!superseded(request))
        alsa->snd_pcm_drop(pcm);
    return false;
}

} // namespace assets
