// SDL2 audio output for the game's sounds, opened off the UI thread and quiet when no device exists.
#include "assets/SdlSoundPlayer.h"

#include <SDL.h>

#include <chrono>
#include <dlfcn.h>

namespace assets {

namespace {

constexpr int kBufferFrames = 512; // 11.6 ms at 44100 Hz

// ALSA prints its configuration errors to stderr when there is no card; a game has no use for them.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}

void silenceAlsa()
{
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    if (void *alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
        if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(quietAlsa);
}

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// SDL and the thirty libraries it pulls in are loaded on the opening thread, not at the program's
// start, so that they cost the window's first frame nothing.
struct SdlSoundPlayer::Sdl {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;

    bool load()
    {
        void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return false;
        auto resolve = [library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        return resolve(SetHint, "SDL_SetHint") && resolve(InitSubSystem, "SDL_InitSubSystem") &&
               resolve(QuitSubSystem, "SDL_QuitSubSystem") && resolve(WasInit, "SDL_WasInit") &&
               resolve(Quit, "SDL_Quit") && resolve(OpenAudioDevice, "SDL_OpenAudioDevice") &&
               resolve(PauseAudioDevice, "SDL_PauseAudioDevice") &&
               resolve(CloseAudioDevice, "SDL_CloseAudioDevice") && resolve(TLSCleanup, "SDL_TLSCleanup");
    }
};

SdlSoundPlayer::SdlSoundPlayer()
    : m_opener([this] { open(); })
{
}

SdlSoundPlayer::~SdlSoundPlayer()
{
    m_opener.join();
    if (!m_sdl)
        return;
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    if (m_audioInitialised)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    // The hints live until SDL_Quit; nothing else of the program uses SDL.
    if (m_sdl->WasInit(SDL_INIT_EVERYTHING) == 0)
        m_sdl->Quit();
}

void SdlSoundPlayer::open()
{
    m_bank = embeddedSounds();
    auto sdl = std::make_unique<Sdl>();
    if (!sdl->load()) {
        finishOpening();
        return;
    }
    m_sdl = std::move(sdl);
    silenceAlsa();
    // SDL would otherwise take over SIGINT and SIGTERM, which belong to Qt's application.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Mirelo");
    m_audioInitialised = m_sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (m_audioInitialised) {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlSoundPlayer::feed;
        wanted.userdata = this;
        // With no changes allowed SDL converts for us when the hardware differs.
        m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device != 0) {
            m_sdl->PauseAudioDevice(m_device, 0);
            m_ready.store(true, std::memory_order_release);
        }
    }
    // This thread is not SDL's own, so SDL's per-thread data (its error text) is ours to free.
    m_sdl->TLSCleanup();
    finishOpening();
}

void SdlSoundPlayer::finishOpening()
{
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
