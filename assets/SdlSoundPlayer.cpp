// SDL2 audio output for the game's sounds, opened off the UI thread and quiet when no device exists.
#include "assets/SdlSoundPlayer.h"

#include <SDL.h>

#include <chrono>

#ifdef MIRELO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace assets {

namespace {

constexpr int kBufferFrames = 512; // 11.6 ms at 44100 Hz

#ifdef MIRELO_HAVE_ALSA
// ALSA prints its configuration errors to stderr when there is no card; a game has no use for them.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}
#endif

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer()
    : m_opener([this] { open(); })
{
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    m_opener.join();
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    if (m_audioInitialised)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The hints live until SDL_Quit; nothing else of the program uses SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void SdlSoundPlayer::open()
{
    m_bank = embeddedSounds();
#ifdef MIRELO_HAVE_ALSA
    snd_lib_error_set_handler(quietAlsa);
#endif
    // SDL would otherwise take over SIGINT and SIGTERM, which belong to Qt's application.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Mirelo");
    m_audioInitialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (m_audioInitialised) {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlSoundPlayer::feed;
        wanted.userdata = this;
        // With no changes allowed SDL converts for us when the hardware differs.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 0);
            m_ready.store(true, std::memory_order_release);
        }
    }
    // This thread is not SDL's own, so SDL's per-thread data (its error text) is ours to free.
    SDL_TLSCleanup();
    {
        std::lock_guard lock(m_settleMutex);
        m_done = true;
    }
    m_settled.notify_all();
}

bool SdlSoundPlayer::waitUntilOpen(int timeoutMs)
{
    std::unique_lock lock(m_settleMutex);
    m_settled.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_done; });
    return m_ready.load(std::memory_order_acquire);
}

void SdlSoundPlayer::play(const QString &name)
{
    // A sound asked for while the device is still opening would only come late: drop it.
    if (!m_ready.load(std::memory_order_acquire))
        return;
    const int index = m_bank.find(name);
    if (index < 0)
        return;
    const uint32_t number = ((m_request.load(std::memory_order_relaxed) >> 8) + 1) & 0xFFFFFFu;
    m_request.store((number << 8) | uint32_t(index), std::memory_order_release);
}

void SdlSoundPlayer::feed(void *self, uint8_t *stream, int length)
{
    auto *player = static_cast<SdlSoundPlayer *>(self);
    const uint32_t request = player->m_request.load(std::memory_order_acquire);
    const bool fresh = request != player->m_seenRequest;
    if (fresh) {
        player->m_seenRequest = request;
        player->m_voice.start(int(request & 0xFFu));
    }
    player->m_voice.render(reinterpret_cast<int16_t *>(stream), length / 4);
    if (fresh) {
        player->m_deliveredAtNs.store(steadyNowNs(), std::memory_order_release);
        player->m_delivered.store(request >> 8, std::memory_order_release);
    }
}

} // namespace assets
