// The parts of ALSA's and PulseAudio's client libraries the sound outputs call, loaded at the first sound.
#pragma once

#include <alsa/asoundlib.h>
#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace assets {

// Each library is loaded by the first worker that needs it, not at start: a game that never sounds
// does not map it, and start-up does not relocate it.
#define MIRELO_ALSA_FUNCTIONS(X)                                                                     \
    X(snd_lib_error_set_handler) X(snd_pcm_open) X(snd_pcm_close) X(snd_pcm_set_params)               \
    X(snd_pcm_get_params) X(snd_pcm_sw_params_sizeof) X(snd_pcm_sw_params_current)                    \
    X(snd_pcm_sw_params_set_start_threshold) X(snd_pcm_sw_params) X(snd_pcm_state) X(snd_pcm_avail)   \
    X(snd_pcm_drop) X(snd_pcm_prepare) X(snd_pcm_recover) X(snd_pcm_start) X(snd_pcm_writei)          \
    X(snd_pcm_delay)

#define MIRELO_PULSE_FUNCTIONS(X)                                                                    \
    X(pa_threaded_mainloop_new) X(pa_threaded_mainloop_free) X(pa_threaded_mainloop_start)            \
    X(pa_threaded_mainloop_stop) X(pa_threaded_mainloop_lock) X(pa_threaded_mainloop_unlock)          \
    X(pa_threaded_mainloop_wait) X(pa_threaded_mainloop_signal) X(pa_threaded_mainloop_get_api)       \
    X(pa_threaded_mainloop_set_name)                                                                  \
    X(pa_proplist_new) X(pa_proplist_free) X(pa_proplist_sets)                                        \
    X(pa_context_new_with_proplist) X(pa_context_unref) X(pa_context_connect) X(pa_context_disconnect) \
    X(pa_context_get_state) X(pa_context_set_state_callback) X(pa_context_rttime_new) X(pa_rtclock_now) \
    X(pa_stream_new_with_proplist) X(pa_stream_unref) X(pa_stream_connect_playback)                   \
    X(pa_stream_disconnect) X(pa_stream_get_state) X(pa_stream_set_state_callback)                   \
    X(pa_stream_set_write_callback)                                                                   \
    X(pa_stream_writable_size) X(pa_stream_write) X(pa_stream_flush) X(pa_stream_cork)                \
    X(pa_stream_trigger) X(pa_stream_set_name) X(pa_stream_get_latency) X(pa_operation_unref)

#define MIRELO_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;

struct AlsaLibrary {
    MIRELO_ALSA_FUNCTIONS(MIRELO_LIBRARY_POINTER)
};

struct PulseLibrary {
    MIRELO_PULSE_FUNCTIONS(MIRELO_LIBRARY_POINTER)
};

#undef MIRELO_LIBRARY_POINTER

// Null when the library or one of its functions is missing; loaded once, kept for the process.
const AlsaLibrary *alsaLibrary();
const PulseLibrary *pulseLibrary();

} // namespace assets
