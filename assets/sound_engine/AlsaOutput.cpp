// The ALSA output: a PCM device set up for the sounds' form, started with its first period.
#include "assets/sound_engine/SoundLibraries.h"
#include "assets/sound_engine/SoundOutput.h"
#include "assets/WaveFile.h"

#include <QByteArrayList>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace assets {

namespace {

// ALSA prints its configuration errors to stderr when there is no card; a game has no use for them.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

// A worker may still be closing its device while the next one opens: one at a time. ALSA's parsed
// configuration is kept between them; its plugins' libraries would stay mapped even if it were
// freed, and parsing it again would cost every first sound some milliseconds. Never destroyed: a
// worker stuck on a hung device may still close it while the process exits.
std::mutex &alsaMutex()
{
    static std::mutex &mutex = *new std::mutex;
    return mutex;
}

QByteArray jsonString(const QString &text)
{
    QByteArray quoted = text.toUtf8();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

class AlsaOutput final : public SoundOutput
{
public:
    AlsaOutput(const AlsaLibrary &alsa, snd_pcm_t *pcm, long periodFrames, long bufferFrames, bool slowPrepare)
        : m_alsa(alsa)
        , m_pcm(pcm)
        , m_periodFrames(periodFrames)
        , m_bufferFrames(bufferFrames)
        , m_slowPrepare(slowPrepare)
    {
    }
    ~AlsaOutput() override
    {
        std::lock_guard lock(alsaMutex());
        m_alsa.snd_pcm_close(m_pcm);
    }
    AlsaOutput(const AlsaOutput &) = delete;
    AlsaOutput &operator=(const AlsaOutput &) = delete;

    long periodFrames() const override { return m_periodFrames; }
    // Preparing makes a new stream on the sound server, and PipeWire takes some tens of
    // milliseconds for it: such a stream is kept running, fed silence between sounds.
    bool keepsRunning() const override { return m_slowPrepare; }

    bool begin(const QString &) override
    {
        // Whatever still sounds of the sound before is cut off at once. A stream already prepared is
        // left alone: through the sound servers' plugins every prepare makes a new stream on the
        // server. Where that is slow, the new sound follows what is queued instead, at most one buffer.
        const snd_pcm_state_t state = m_alsa.snd_pcm_state(m_pcm);
        const bool keepRunning = m_slowPrepare && state == SND_PCM_STATE_RUNNING;
        if (keepRunning || (state == SND_PCM_STATE_PREPARED && m_alsa.snd_pcm_avail(m_pcm) == m_bufferFrames))
            return true;
        if (state != SND_PCM_STATE_SETUP)
            m_alsa.snd_pcm_drop(m_pcm);
        return m_alsa.snd_pcm_prepare(m_pcm) >= 0;
    }

    long room() override
    {
        snd_pcm_sframes_t room = m_alsa.snd_pcm_avail(m_pcm);
        while (room < 0) {
            if (m_alsa.snd_pcm_recover(m_pcm, int(room), 1) < 0)
                return -1;
            room = m_alsa.snd_pcm_avail(m_pcm);
        }
        return long(room);
    }

    bool write(const int16_t *frames, long count) override
    {
        long done = 0;
        while (done < count) {
            const snd_pcm_sframes_t written = m_alsa.snd_pcm_writei(m_pcm, frames + done * kSoundChannels, snd_pcm_uframes_t(count - done));
            if (written >= 0)
                done += long(written);
            else if (m_alsa.snd_pcm_recover(m_pcm, int(written), 1) < 0)
                return false;
        }
        return true;
    }

    void start() override
    {
        if (m_alsa.snd_pcm_state(m_pcm) == SND_PCM_STATE_PREPARED)
            m_alsa.snd_pcm_start(m_pcm);
    }

    std::chrono::microseconds queuedTime() override
    {
        snd_pcm_sframes_t delay = 0;
        return m_alsa.snd_pcm_delay(m_pcm, &delay) == 0 && delay > 0 ? framesToTime(long(delay)) : std::chrono::microseconds(0);
    }

    // Stopped, the stream no longer keeps the sound server or the card awake.
    void stop() override { m_alsa.snd_pcm_drop(m_pcm); }

private:
    const AlsaLibrary &m_alsa;
    snd_pcm_t *const m_pcm;
    const long m_periodFrames;
    const long m_bufferFrames;
    const bool m_slowPrepare;
};

} // namespace

QByteArrayList nameAlsaStreams(const SoundStreamIdentity &identity)
{
    static constexpr char kName[] = "PIPEWIRE_ALSA";
    if (std::getenv(kName))
        return {};
    const QByteArray properties = "{ \"application.name\": " + jsonString(identity.applicationName)
        + ", \"application.icon_name\": " + jsonString(identity.iconName) + ", \"media.role\": \"" + kSoundMediaRole
        + "\", \"media.name\": " + jsonString(identity.applicationName) + " }";
    ::setenv(kName, properties.constData(), 1);
    return {kName};
}

std::unique_ptr<SoundOutput> openAlsaOutput(const QByteArray &device)
{
    const AlsaLibrary *alsa = alsaLibrary();
    if (!alsa)
        return nullptr;
    std::lock_guard lock(alsaMutex());
    alsa->snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t *pcm = nullptr;
    if (alsa->snd_pcm_open(&pcm, device.constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return nullptr;
    snd_pcm_uframes_t buffer = 0;
    snd_pcm_uframes_t period = 0;
    std::vector<unsigned char> swStorage(alsa->snd_pcm_sw_params_sizeof());
    auto *sw = reinterpret_cast<snd_pcm_sw_params_t *>(swStorage.data());
    // ALSA converts when the hardware differs. The stream starts with its first period rather
    // than with a full buffer, so a sound is heard as soon as it is handed over.
    const auto setUp = std::chrono::steady_clock::now();
    const bool configured = alsa->snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, kSoundChannels,
                                                     kSoundRate, 1, unsigned(framesToTime(kSoundBufferFrames).count())) == 0;
    // Setting the parameters prepares the stream once: how long that took tells a slow server.
    const bool slow = std::chrono::steady_clock::now() - setUp > std::chrono::milliseconds(10);
    const bool ready = configured
        && alsa->snd_pcm_get_params(pcm, &buffer, &period) == 0 && period > 0
        && alsa->snd_pcm_sw_params_current(pcm, sw) == 0 && alsa->snd_pcm_sw_params_set_start_threshold(pcm, sw, period) == 0
        && alsa->snd_pcm_sw_params(pcm, sw) == 0;
    if (!ready) {
        alsa->snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaOutput>(*alsa, pcm, long(period), long(buffer), slow);
}

} // namespace assets
