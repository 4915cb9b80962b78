// Loads ALSA's and PulseAudio's client libraries with dlopen and resolves the functions the outputs call.
#include "assets/SoundLibraries.h"

#include <dlfcn.h>

namespace assets {

namespace {

// True when every function was found; the library then stays loaded for the process.
template<typename Library, typename Resolve>
bool loadLibrary(const char *file, Library &library, Resolve resolve)
{
    void *handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    return handle && resolve(handle, library);
}

#define MIRELO_LIBRARY_RESOLVE(name)                                                                 \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                      \
    complete = complete && library.name;

} // namespace

const AlsaLibrary *alsaLibrary()
{
    static AlsaLibrary library;
    static const bool loaded = loadLibrary("libasound.so.2", library, [](void *handle, AlsaLibrary &library) {
        bool complete = true;
        MIRELO_ALSA_FUNCTIONS(MIRELO_LIBRARY_RESOLVE)
        return complete;
    });
    return loaded ? &library : nullptr;
}

const PulseLibrary *pulseLibrary()
{
    static PulseLibrary library;
    static const bool loaded = loadLibrary("libpulse.so.0", library, [](void *handle, PulseLibrary &library) {
        bool complete = true;
        MIRELO_PULSE_FUNCTIONS(MIRELO_LIBRARY_RESOLVE)
        return complete;
    });
    return loaded ? &library : nullptr;
}

#undef MIRELO_LIBRARY_RESOLVE

} // namespace assets
