// The sound server's own protocol (PulseAudio, PipeWire's pulse service): one stream, named for the mixer.
#include "assets/sound_engine/SoundLibraries.h"
#include "assets/sound_engine/SoundOutput.h"
#include "assets/WaveFile.h"

namespace assets {

namespace {

class PulseOutput final : public SoundOutput
{
public:
    explicit PulseOutput(const PulseLibrary &pulse)
        : m_pulse(pulse)
    {
    }
    ~PulseOutput() override
    {
        if (!m_loop)
            return;
        m_pulse.pa_threaded_mainloop_lock(m_loop);
        if (m_stream) {
            m_pulse.pa_stream_disconnect(m_stream);
            m_pulse.pa_stream_unref(m_stream);
        }
        if (m_context) {
            m_pulse.pa_context_disconnect(m_context);
            m_pulse.pa_context_unref(m_context);
        }
        m_pulse.pa_threaded_mainloop_unlock(m_loop);
        m_pulse.pa_threaded_mainloop_stop(m_loop);
        m_pulse.pa_threaded_mainloop_free(m_loop);
    }
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // Connects and makes the stream, corked until its first sound; false when there is no server.
    bool open(const SoundStreamIdentity &identity)
    {
        m_loop = m_pulse.pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        m_pulse.pa_threaded_mainloop_set_name(m_loop, "mirelo-pulse");
        if (m_pulse.pa_threaded_mainloop_start(m_loop) < 0)
            return false;
        const Lock lock(*this);

        pa_proplist *client = m_pulse.pa_proplist_new();
        m_pulse.pa_proplist_sets(client, PA_PROP_APPLICATION_NAME, identity.applicationName.toUtf8().constData());
        m_pulse.pa_proplist_sets(client, PA_PROP_APPLICATION_ICON_NAME, identity.iconName.toUtf8().constData());
        m_context = m_pulse.pa_context_new_with_proplist(m_pulse.pa_threaded_mainloop_get_api(m_loop), nullptr, client);
        m_pulse.pa_proplist_free(client);
        if (!m_context)
            return false;
        m_pulse.pa_context_set_state_callback(m_context, [](pa_context *, void *self) { wake(self); }, this);
        // A server that is stopped takes the connection and never answers.
        const TimeLimit limit(*this, kConnectTimeout);
        // A game never starts a sound server of its own.
        if (m_pulse.pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        for (pa_context_state_t state; (state = m_pulse.pa_context_get_state(m_context)) != PA_CONTEXT_READY;) {
            if (!PA_CONTEXT_IS_GOOD(state) || limit.over())
                return false;
            m_pulse.pa_threaded_mainloop_wait(m_loop);
        }

        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(kSoundRate), uint8_t(kSoundChannels)};
        pa_proplist *media = m_pulse.pa_proplist_new();
        m_pulse.pa_proplist_sets(media, PA_PROP_MEDIA_ROLE, kSoundMediaRole);
        m_pulse.pa_proplist_sets(media, PA_PROP_MEDIA_NAME, identity.applicationName.toUtf8().constData());
        m_stream = m_pulse.pa_stream_new_with_proplist(m_context, nullptr, &sampleFormat, nullptr, media);
        m_pulse.pa_proplist_free(media);
        if (!m_stream)
            return false;
        m_pulse.pa_stream_set_state_callback(m_stream, [](pa_stream *, void *self) { wake(self); }, this);
        m_pulse.pa_stream_set_write_callback(m_stream, [](pa_stream *, size_t, void *self) { wake(self); }, this);
        const auto bytes = [](long frames) { return uint32_t(frames * kSoundFrameBytes); };
        const pa_buffer_attr buffer{uint32_t(-1), bytes(kSoundBufferFrames), bytes(kSoundPeriodFrames), bytes(kSoundPeriodFrames), uint32_t(-1)};
        const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                             | PA_STREAM_AUTO_TIMING_UPDATE);
        if (m_pulse.pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            return false;
        for (pa_stream_state_t state; (state = m_pulse.pa_stream_get_state(m_stream)) != PA_STREAM_READY;) {
            if (!PA_STREAM_IS_GOOD(state) || limit.over())
                return false;
            m_pulse.pa_threaded_mainloop_wait(m_loop);
        }
        return true;
    }

    long periodFrames() const override { return kSoundPeriodFrames; }
    // Making the stream is what is slow; the one stream is corked between sounds instead.
    bool keepsRunning() const override { return false; }

    bool begin(const QString &soundName) override
    {
        const Lock lock(*this);
        if (!ready())
            return false;
        // The mixer shows what plays.
        done(m_pulse.pa_stream_set_name(m_stream, soundName.toUtf8().constData(), nullptr, nullptr));
        if (m_playing)
            awaitFlush();
        else
            done(m_pulse.pa_stream_cork(m_stream, 0, nullptr, nullptr));
        m_playing = true;
        m_triggered = false;
        return true;
    }

    long room() override
    {
        const Lock lock(*this);
        return ready() ? long(m_pulse.pa_stream_writable_size(m_stream) / kSoundFrameBytes) : -1;
    }

    bool write(const int16_t *frames, long count) override
    {
        const Lock lock(*this);
        return ready() && m_pulse.pa_stream_write(m_stream, frames, size_t(count) * kSoundFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) == 0;
    }

    void start() override
    {
        const Lock lock(*this);
        if (!m_triggered && ready())
            done(m_pulse.pa_stream_trigger(m_stream, nullptr, nullptr));
        m_triggered = true;
    }

    std::chrono::microseconds queuedTime() override
    {
        const Lock lock(*this);
        pa_usec_t latency = 0;
        int negative = 0;
        if (!ready() || m_pulse.pa_stream_get_latency(m_stream, &latency, &negative) < 0)
            return framesToTime(kSoundBufferFrames);
        return std::chrono::microseconds(negative ? 0 : int64_t(latency));
    }

    // Corked, the stream no longer keeps the server or the card awake.
    void stop() override
    {
        const Lock lock(*this);
        if (ready())
            done(m_pulse.pa_stream_cork(m_stream, 1, nullptr, nullptr));
        m_playing = false;
    }

private:
    // The stream and its context belong to the main loop's thread; the worker calls in under its lock.
    class Lock
    {
    public:
        explicit Lock(PulseOutput &output)
            : m_output(output)
        {
            m_output.m_pulse.pa_threaded_mainloop_lock(m_output.m_loop);
        }
        ~Lock() { m_output.m_pulse.pa_threaded_mainloop_unlock(m_output.m_loop); }
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        PulseOutput &m_output;
    };

    // A limit on a wait of the worker, timed by the main loop, which wakes the worker once it has
    // passed. Made and ended under the main loop's lock.
    class TimeLimit
    {
    public:
        TimeLimit(PulseOutput &output, std::chrono::microseconds limit)
            : m_output(output)
            , m_event(output.m_pulse.pa_context_rttime_new(output.m_context, output.m_pulse.pa_rtclock_now() + pa_usec_t(limit.count()),
                                                           passed, this))
        {
        }
        ~TimeLimit()
        {
            if (m_event)
                m_output.m_pulse.pa_threaded_mainloop_get_api(m_output.m_loop)->time_free(m_event);
        }
        TimeLimit(const TimeLimit &) = delete;
        TimeLimit &operator=(const TimeLimit &) = delete;

        bool over() const { return m_over; }

    private:
        static void passed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *limit)
        {
            auto *self = static_cast<TimeLimit *>(limit);
            self->m_over = true;
            wake(&self->m_output);
        }

        PulseOutput &m_output;
        pa_time_event *const m_event;
        bool m_over = false;
    };

    // Called on the main loop's thread when the server has answered: the worker waiting looks again.
    static void wake(void *output)
    {
        auto *self = static_cast<PulseOutput *>(output);
        self->m_pulse.pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    // Drops what is queued and waits until the server grants room for the new sound, which it does
    // at once for an empty buffer, rather than until the next period has sounded. A period at most:
    // then the worker's own wait for room takes over.
    void awaitFlush()
    {
        done(m_pulse.pa_stream_flush(m_stream, nullptr, nullptr));
        const TimeLimit limit(*this, framesToTime(kSoundPeriodFrames));
        while (!limit.over() && ready() && m_pulse.pa_stream_writable_size(m_stream) < size_t(kSoundPeriodFrames * kSoundFrameBytes))
            m_pulse.pa_threaded_mainloop_wait(m_loop);
    }

    // The outcome of a request is never waited for.
    void done(pa_operation *operation)
    {
        if (operation)
            m_pulse.pa_operation_unref(operation);
    }

    bool ready() const
    {
        return m_pulse.pa_context_get_state(m_context) == PA_CONTEXT_READY && m_pulse.pa_stream_get_state(m_stream) == PA_STREAM_READY;
    }

    const PulseLibrary &m_pulse;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    bool m_playing = false;   // uncorked, since the last begin()
    bool m_triggered = false; // started since the last begin()
};

} // namespace

std::unique_ptr<SoundOutput> openPulseOutput(const SoundStreamIdentity &identity)
{
    const PulseLibrary *pulse = pulseLibrary();
    if (!pulse)
        return nullptr;
    auto output = std::make_unique<PulseOutput>(*pulse);
    if (!output->open(identity))
        return nullptr;
    return output;
}

} // namespace assets
